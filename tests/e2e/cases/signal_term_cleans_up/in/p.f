      SUBROUTINE S1(X)
      REAL X, T
      COMMON /ACC/ T
      X = T + 1.0
      END
      SUBROUTINE S2(X)
      REAL X
      X = 2.0
      END
