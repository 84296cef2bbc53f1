C     Functions whose array result takes its bounds from COMMON, one with
C     a RESULT variable and one named after its own result, called from
C     another unit. Their interface files declare the block.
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
      INTEGER K, N, M
      REAL WS
      COMMON /DIMS/ N, WS, M
      INTEGER PAIRS(2, M)
      INTEGER I
      DO 10 I = 1, M
         PAIRS(1, I) = I + K
         PAIRS(2, I) = I * K
   10 CONTINUE
      END

      PROGRAM RESCMN
      INTERFACE
      FUNCTION SCALED(X) RESULT(R)
      INTEGER N, M
      REAL WS
      COMMON /DIMS/ N, WS, M
      REAL X, R(N)
      END FUNCTION
      FUNCTION PAIRS(K)
      INTEGER K, N, M
      REAL WS
      COMMON /DIMS/ N, WS, M
      INTEGER PAIRS(2, M)
      END FUNCTION
      END INTERFACE
      INTEGER N, M
      REAL WS
      COMMON /DIMS/ N, WS, M
      REAL V(4), U(2)
      INTEGER P(2, 3), Q(2, 2)
      N = 4
      M = 3
      WS = 0.5
      V = SCALED(2.0)
      PRINT *, V
      P = PAIRS(2)
      PRINT *, P
      N = 2
      M = 2
      WS = 0.0
      U = SCALED(1.5)
      Q = PAIRS(-1)
      PRINT *, U, Q
      END
