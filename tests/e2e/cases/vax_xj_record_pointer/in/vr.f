      PROGRAM VRPTR
      STRUCTURE /VAL/
        INTEGER KIND
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /VAL/ A
      A.KIND = 1
      A.IV(1) = 5
      A.IV(2) = 6
      CALL SHOW(A)
      CALL SETD(A, 2.5D0)
      CALL SHOW(A)
      END
      SUBROUTINE SHOW(R)
      STRUCTURE /VAL/
        INTEGER KIND
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /VAL/ R
      IF (R.KIND .EQ. 1) THEN
         PRINT *, 'INT', R.IV(1), R.IV(2)
      ELSE
         PRINT *, 'DBL', R.DV
      END IF
      END
      SUBROUTINE SETD(R, D)
      STRUCTURE /VAL/
        INTEGER KIND
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /VAL/ R
      DOUBLE PRECISION D
      R.KIND = 2
      R.DV = D
      END
