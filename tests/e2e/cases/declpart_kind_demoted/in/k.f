      PROGRAM P
      INTEGER(KIND=8) K
      K = 1
      PRINT *, K
      END
