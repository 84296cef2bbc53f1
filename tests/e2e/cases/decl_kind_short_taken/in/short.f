      PROGRAM SHORTS
      INTEGER*2 K
      INTEGER SHORT
      SHORT = 2
      K = SHORT
      PRINT *, K
      END
