      PROGRAM P
      REAL Y
      Y = 1.0
      Y = = 3
      PRINT *, Y
      END
