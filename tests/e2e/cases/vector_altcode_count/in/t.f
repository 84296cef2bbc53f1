      SUBROUTINE S(A, B, C, N)
      INTEGER N, I
      REAL A(200), B(200), C(200)
CZD$ ALTCODE(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
   10 CONTINUE
CZD$ ALTCODE(100)
      DO 20 I = 1, 200
        C(I) = B(I) * 2.0
   20 CONTINUE
      END
