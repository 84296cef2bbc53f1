      PROGRAM V
      STRUCTURE /PAIR/
        INTEGER I
        UNION
          MAP
            REAL R
          END MAP
          MAP
            INTEGER K
          END MAP
        END UNION
      END STRUCTURE
      RECORD /PAIR/ P
      P.I = 1
      P.R = 2.0
      PRINT *, P.I, P.R
      END
