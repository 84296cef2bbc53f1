      PROGRAM T
      REAL A(10), B(10), X, Y
      EQUIVALENCE (X, Y)
      INTEGER I, N
      N = 10
      DO 10 I = 1, 10
         A(I) = I
   10 CONTINUE
      DO 20 I = 1, 10
         X = A(I)
         B(I) = Y
   20 CONTINUE
      DO 30 I = 1, N
         A(I) = 2.0
         N = N - 1
   30 CONTINUE
      PRINT *, B(3), N, A(1)
      END
