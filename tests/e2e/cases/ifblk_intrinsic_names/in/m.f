      PROGRAM M
      INTEGER MOD, K
      REAL AMAX1
      EXTERNAL MOD, AMAX1
      K = MOD(7, 3)
      PRINT *, 'MOD', K, AMAX1(1.0, 2.0)
      END
      INTEGER FUNCTION MOD(I, J)
      INTEGER I, J
      MOD = I * 100 + J
      END
      REAL FUNCTION AMAX1(X, Y)
      REAL X, Y
      AMAX1 = X + Y
      END
