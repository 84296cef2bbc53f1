      PROGRAM P
      REAL X
      X = 1.0
      CALL S(X)
      PRINT *, F(X)
      END
      SUBROUTINE S(X)
      REAL X
      X = 2.0
      END
      REAL FUNCTION F(X)
      REAL X
      F = X
      END
