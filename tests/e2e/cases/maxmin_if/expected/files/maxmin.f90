      PROGRAM MAXMIN
      REAL X, Y
      X = 1.0
      Y = 2.0
      X = AMAX1(Y,X)
      IF (X == Y) X = Y
      PRINT *, X
      END
