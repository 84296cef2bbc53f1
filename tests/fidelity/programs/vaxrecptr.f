C     Records of a structure with UNION variants passed whole: dummies
C     that read and write fields of several maps, an array of records
C     with adjustable bounds, a subroutine entered through ENTRY
C     statements, and a caller that uses several maps too.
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
          MAP
            CHARACTER*4 TXT
            INTEGER*1 PAD(4)
          END MAP
        END UNION
        INTEGER*2 TAIL
      END STRUCTURE
      RECORD /VAL/ A, B(3)
      INTEGER I
      A.KIND = 1
      A.IV(1) = 5
      A.IV(2) = 6
      A.TAIL = 11
      CALL SHOW(A)
      CALL SETD(A, 2.5D0)
      CALL SHOW(A)
      PRINT *, 'MAIN', A.DV, A.TAIL
      DO 10 I = 1, 3
         B(I).KIND = 3
         B(I).TXT = 'ab'
         B(I).TAIL = I
   10 CONTINUE
      CALL FILL(B, 3)
      DO 20 I = 1, 3
         CALL SHOW(B(I))
   20 CONTINUE
      PRINT *, 'LAST', B(3).KIND, B(3).DV, B(2).IV(1), B(1).TXT
      CALL SETI(7, B(2))
      CALL SHOW(B(2))
      CALL SETV(B(1), 1.5D0)
      CALL SHOW(B(1))
      CALL SETN(4)
      CALL SETV(A, -2.0D0)
      CALL SHOW(A)
      END

      SUBROUTINE SETV(R, D)
      STRUCTURE /VAL/
        INTEGER KIND
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
          MAP
            CHARACTER*4 TXT
            INTEGER*1 PAD(4)
          END MAP
        END UNION
        INTEGER*2 TAIL
      END STRUCTURE
      RECORD /VAL/ R
      DOUBLE PRECISION D
      INTEGER K, NEXTK
      SAVE NEXTK
      DATA NEXTK /0/
      R.KIND = 2
      R.DV = D + NEXTK
      RETURN
      ENTRY SETI(K, R)
      R.KIND = 1
      R.IV(1) = K
      R.IV(2) = K + NEXTK
      RETURN
      ENTRY SETN(K)
      NEXTK = K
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
          MAP
            CHARACTER*4 TXT
            INTEGER*1 PAD(4)
          END MAP
        END UNION
        INTEGER*2 TAIL
      END STRUCTURE
      RECORD /VAL/ R
      IF (R.KIND .EQ. 1) THEN
         PRINT *, 'INT', R.IV(1), R.IV(2), R.TAIL
      ELSE IF (R.KIND .EQ. 2) THEN
         PRINT *, 'DBL', R.DV, R.TAIL
      ELSE
         PRINT *, 'TXT ', R.TXT, R.TAIL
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
          MAP
            CHARACTER*4 TXT
            INTEGER*1 PAD(4)
          END MAP
        END UNION
        INTEGER*2 TAIL
      END STRUCTURE
      RECORD /VAL/ R
      DOUBLE PRECISION D
      R.KIND = 2
      R.DV = D
      R.TAIL = R.TAIL + 1
      END

      SUBROUTINE FILL(RS, N)
      STRUCTURE /VAL/
        INTEGER KIND
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
          MAP
            CHARACTER*4 TXT
            INTEGER*1 PAD(4)
          END MAP
        END UNION
        INTEGER*2 TAIL
      END STRUCTURE
      INTEGER N, I
      RECORD /VAL/ RS(N)
      DO 30 I = 1, N
         IF (MOD(I, 3) .EQ. 0) THEN
            RS(I).KIND = 2
            RS(I).DV = 0.25D0 * I
         ELSE IF (MOD(I, 3) .EQ. 1) THEN
            RS(I).TXT(3:4) = 'cd'
         ELSE
            RS(I).KIND = 1
            RS(I).IV(1) = 10 * I
            RS(I).IV(2) = RS(I).TAIL
         END IF
   30 CONTINUE
      END
