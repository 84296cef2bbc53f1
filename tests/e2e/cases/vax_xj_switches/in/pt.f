      SUBROUTINE MOVEPT
      STRUCTURE /PT/
        INTEGER X, Y
      END STRUCTURE
      RECORD /PT/ P
      P.X = 1
      P.Y = P.X
      PRINT *, P.X, P.Y
      END
