      SUBROUTINE VALS(A, K, X, Y, N, M)
      REAL A(100), X(60), Y(60)
      INTEGER K(40), N, M
      DO 10 I = 1, 100
         A(I) = I
   10 CONTINUE
      DO 20 I = 2, 40, 3
         K(I) = 5 - I
   20 CONTINUE
      DO 30 I = 1, N
         X(I) = Y(I) * (2 * I + 1)
   30 CONTINUE
      DO 40 I = 1, 60
         Y(I) = I * M
   40 CONTINUE
      END
