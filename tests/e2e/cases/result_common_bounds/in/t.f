C     Functions whose array result takes its bounds from COMMON: each
C     interface file declares the block, so that it compiles alone.
      FUNCTION SCALED(X) RESULT(R)
      INTEGER N, M
      REAL WS
      COMMON /DIMS/ N, WS, M
      REAL X, R(N)
      INTEGER I
      DO 10 I = 1, N
         R(I) = X * I + WS
   10 CONTINUE
      END

      FUNCTION PAIRS(K)
      INTEGER K, L
      DOUBLE PRECISION D
      COMMON /SIZES/ D, L
      INTEGER PAIRS(2, L)
      INTEGER I
      DO 10 I = 1, L
         PAIRS(1, I) = I + K
         PAIRS(2, I) = I * K
   10 CONTINUE
      END
