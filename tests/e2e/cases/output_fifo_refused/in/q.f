      PROGRAM Q
      PRINT *, 2
      END
