      PROGRAM P
      X = 1
      CONTAINS
      Y = 2
      END
