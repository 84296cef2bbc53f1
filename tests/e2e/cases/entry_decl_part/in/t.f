      FUNCTION F(X)
      ENTRY G(Y)
      REAL X, Y
      F = X + 1.0
      RETURN
      END
      SUBROUTINE S
      ENTRY T(K)
      INTEGER K
      PRINT *, K
      END
