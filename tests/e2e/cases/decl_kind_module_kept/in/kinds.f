      PROGRAM KINDS
      INTEGER*2 K
      DOUBLE PRECISION D
      K = 3
      D = K
      PRINT *, K, D
      END
