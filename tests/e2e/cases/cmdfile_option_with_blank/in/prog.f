      PROGRAM PROG
      X = 1.0
      END
