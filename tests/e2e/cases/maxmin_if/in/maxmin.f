      PROGRAM MAXMIN
      REAL X, Y
      X = 1.0
      Y = 2.0
      IF (X .LT. Y) X = Y
      IF (X .EQ. Y) X = Y
      PRINT *, X
      END
