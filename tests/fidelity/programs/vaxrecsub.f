C     A record-typed component of a record passed whole to a subroutine
C     and a function, components named like the unit's own variables.
      PROGRAM VRSUB
      STRUCTURE /IN/
        INTEGER TAG
        UNION
          MAP
            INTEGER IV
          END MAP
          MAP
            REAL RV
          END MAP
        END UNION
      END STRUCTURE
      STRUCTURE /OUT/
        INTEGER N
        RECORD /IN/ C
      END STRUCTURE
      RECORD /OUT/ R
      REAL GETV
      INTEGER N, TAG
      N = 5
      TAG = 6
      R.N = 2
      R.C.TAG = 1
      R.C.IV = 9
      CALL SETR(R.C, 3.5)
      PRINT *, R.N, R.C.TAG, R.C.RV, GETV(R.C), N, TAG
      END
      SUBROUTINE SETR(X, V)
      STRUCTURE /IN/
        INTEGER TAG
        UNION
          MAP
            INTEGER IV
          END MAP
          MAP
            REAL RV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /IN/ X
      REAL V
      X.TAG = 2
      X.RV = V
      END
      REAL FUNCTION GETV(X)
      STRUCTURE /IN/
        INTEGER TAG
        UNION
          MAP
            INTEGER IV
          END MAP
          MAP
            REAL RV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /IN/ X
      GETV = X.RV * 2 + X.TAG
      END
