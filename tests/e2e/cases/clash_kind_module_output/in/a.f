      SUBROUTINE S(X)
      DOUBLE PRECISION X
      X = 1.0D0
      END
