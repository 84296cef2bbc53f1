      SUBROUTINE S(A, N)
      INTEGER N, I
      REAL A(N), X, TOTAL
      X = 1.0
      TOTAL = 0.0
      A(N) = 2.0
      DO 10 I = 1, N
         TOTAL = TOTAL + A(I)
   10 CONTINUE
      X = TOTAL
      END
