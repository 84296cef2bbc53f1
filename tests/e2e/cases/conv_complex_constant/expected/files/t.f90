      SUBROUTINE S(X)
      COMPLEX Z
      Z = (1.0, -2.0)
      Z = (X, 1.0)
      END
