      REAL FUNCTION F(X)
      Y = X
      PRINT *, Y
      END
