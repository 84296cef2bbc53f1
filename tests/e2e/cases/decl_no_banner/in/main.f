      PROGRAM MAIN
C     one variable
      REAL X
      X = 1.5
      PRINT *, X
      END
