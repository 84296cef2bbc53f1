      PROGRAM P
      X = 1.A5
      END
