CZD$G SWITCH, optoff=X
      PROGRAM P
      X = 1.0
      PRINT *, X
      END
