      PROGRAM P
!ZD$RSPARSE
      X = 1
      END
