C     Sizes and constants from an include file holding PARAMETERs only,
C     used for bounds, loop limits and values in several units.
      PROGRAM INCPRM
      INCLUDE 'sizes.inc'
      REAL GRID(NX, NY)
      INTEGER I, J
      DO 20 J = 1, NY
         DO 10 I = 1, NX
            GRID(I, J) = REAL(I * J) * STEP
   10    CONTINUE
   20 CONTINUE
      CALL ROWSUM(GRID)
      PRINT 100, TOTAL(GRID), NAME
  100 FORMAT (' TOTAL', F10.3, 1X, A)
      END

      SUBROUTINE ROWSUM(G)
      INCLUDE 'sizes.inc'
      REAL G(NX, NY), S
      INTEGER I, J
      DO 20 J = 1, NY
         S = 0.0
         DO 10 I = 1, NX
            S = S + G(I, J)
   10    CONTINUE
         PRINT 100, J, S
   20 CONTINUE
  100 FORMAT (' ROW', I3, F10.3)
      END

      REAL FUNCTION TOTAL(G)
      INCLUDE 'sizes.inc'
      REAL G(NCELLS)
      INTEGER K
      TOTAL = 0.0
      DO 10 K = 1, NCELLS
         TOTAL = TOTAL + G(K)
   10 CONTINUE
      END
