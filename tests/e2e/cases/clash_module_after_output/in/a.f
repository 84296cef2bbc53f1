      SUBROUTINE A(X)
      REAL X, Y
      COMMON /BLK/ Y
      X = Y + 1.0
      END
