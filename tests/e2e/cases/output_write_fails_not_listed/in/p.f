      PROGRAM P
      X = 1.0
      END
