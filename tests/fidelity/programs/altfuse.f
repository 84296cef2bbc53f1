C     Two loops under the same ALTCODE count fused into one array block
C     that runs when the count is reached; the original loops otherwise.
      PROGRAM AF
      REAL A(200), B(200), C(200)
      INTEGER N, I
      DO 5 I = 1, 200
        B(I) = MOD(I, 9) * 0.5
    5 CONTINUE
      N = 50
      CALL S(A, B, C, N)
      WRITE (6, 100) A(1), A(N), C(1), C(N)
      N = 150
      CALL S(A, B, C, N)
      WRITE (6, 100) A(1), A(N), C(1), C(N)
  100 FORMAT (4F10.3)
      END
      SUBROUTINE S(A, B, C, N)
      INTEGER N, I
      REAL A(200), B(200), C(200)
CZD$ ALTCODE(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
   10 CONTINUE
CZD$ ALTCODE(100)
      DO 20 I = 1, N
        C(I) = A(I) * 2.0
   20 CONTINUE
      END
