      PROGRAM P
CZD$RSPARSE
      X = 1
      END
