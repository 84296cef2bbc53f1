C     Loops under an ALTCODE count: array syntax when the count is
C     reached, the original loop otherwise.
      PROGRAM ALTCD
      INTEGER N
      REAL A(200), B(200), C(200)
      COMMON /ARR/ A, B, C
      N = 50
      CALL FILL(N)
      CALL S(N)
      N = 150
      CALL FILL(N)
      CALL S(N)
      END
      SUBROUTINE FILL(N)
      INTEGER N, I
      REAL A(200), B(200), C(200)
      COMMON /ARR/ A, B, C
      DO 5 I = 1, 200
        A(I) = 0.0
        B(I) = REAL(I) * 0.5 + REAL(N)
        C(I) = 0.0
    5 CONTINUE
      END
      SUBROUTINE S(N)
      INTEGER N, I
      REAL A(200), B(200), C(200)
      COMMON /ARR/ A, B, C
CZD$ ALTCODE(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
   10 CONTINUE
CZD$ ALTCODE(100)
      DO 20 I = 1, 200
        C(I) = B(I) * 2.0
   20 CONTINUE
CZD$ ALTCODE(100)
      DO 30 I = 2, N
        A(I) = A(I-1) + C(I)
   30 CONTINUE
      WRITE (6, 100) N, A(1), A(N), A(N+1), C(1), C(200), I
  100 FORMAT (I5, 5F12.3, I5)
      END
