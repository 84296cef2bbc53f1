      PROGRAM P
      INTEGER(KIND=8) K
      INTEGER(KIND=16) L
      K = 1
      L = 2
      PRINT *, K, L
      END
