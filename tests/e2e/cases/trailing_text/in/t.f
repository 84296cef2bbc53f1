      PROGRAM T
      PRINT *, 'T'
      END
     &  X = 1
