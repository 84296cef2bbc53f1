      PROGRAM P
CZD$G SWITCH, optoff=X
      X = 1.0
      PRINT *, X
      END
