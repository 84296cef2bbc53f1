C     COMMON blocks shared by many units, through an include file and
C     written out in each unit, with a blank COMMON and a CHARACTER block.
      PROGRAM CMNMAIN
      INCLUDE 'cmnstate.inc'
      DOUBLE PRECISION TOTAL, SCALE
      INTEGER NCALLS
      COMMON /CACC/ TOTAL, SCALE, NCALLS
      CHARACTER*12 LABEL
      COMMON /CTEXT/ LABEL
      REAL W(3)
      COMMON W
      INTEGER I
      CALL SETUP(5)
      CALL ACCUM
      CALL ACCUM
      PRINT 100, NCOUNT, TOTAL, NCALLS
      DO 10 I = 1, NCOUNT
         PRINT 110, I, VALS(I)
   10 CONTINUE
      CALL NAMEIT('common-ok')
      PRINT 120, LABEL
      CALL WSET
      PRINT 130, W(1), W(2), W(3), WSUM()
      IF (ABS(TOTAL - 2.0D0 * 15.0D0 * SCALE) .GT. 1.0D-9) THEN
         PRINT *, 'MISMATCH'
      ELSE
         PRINT *, 'CHECK OK'
      END IF
  100 FORMAT (' COUNT', I3, ' TOTAL', F10.3, ' CALLS', I3)
  110 FORMAT (' VAL', I3, F8.2)
  120 FORMAT (' LABEL ', A)
  130 FORMAT (' W', 4F8.2)
      END

      SUBROUTINE SETUP(N)
      INCLUDE 'cmnstate.inc'
      DOUBLE PRECISION TOTAL, SCALE
      INTEGER NCALLS
      COMMON /CACC/ TOTAL, SCALE, NCALLS
      INTEGER N, I
      NCOUNT = MIN(N, NMAX)
      DO 10 I = 1, NCOUNT
         VALS(I) = DBLE(I)
   10 CONTINUE
      TOTAL = 0.0D0
      SCALE = 1.5D0
      NCALLS = 0
      END

      SUBROUTINE ACCUM
      INCLUDE 'cmnstate.inc'
      DOUBLE PRECISION TOTAL, SCALE
      INTEGER NCALLS
      COMMON /CACC/ TOTAL, SCALE, NCALLS
      INTEGER I
      DO 10 I = 1, NCOUNT
         TOTAL = TOTAL + VALS(I) * SCALE
   10 CONTINUE
      NCALLS = NCALLS + 1
      END

      SUBROUTINE NAMEIT(TEXT)
      CHARACTER*(*) TEXT
      CHARACTER*12 LABEL
      COMMON /CTEXT/ LABEL
      LABEL = TEXT
      END

      SUBROUTINE WSET
      REAL W(3)
      COMMON W
      W(1) = 1.25
      W(2) = 2.5
      W(3) = 3.75
      END

      REAL FUNCTION WSUM()
      REAL W(3)
      COMMON W
      WSUM = W(1) + W(2) + W(3)
      END
