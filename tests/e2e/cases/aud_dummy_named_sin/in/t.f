      SUBROUTINE S(SIN, X, Y)
      REAL SIN, X, Y
      EXTERNAL SIN
      Y = SIN(X)
      END
      SUBROUTINE T(SIN, X, Y)
      REAL X, Y
      Y = SIN(X) + SIN(2.0 * X)
      END
