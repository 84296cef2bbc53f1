C     Modules in a fixed-form program: one module uses another, and the
C     program uses both, the first one again through the second.
      MODULE BASE
      INTEGER, PARAMETER :: NB = 3
      REAL BV
      END MODULE
      MODULE MID
      USE BASE
      REAL MV(NB)
      CONTAINS
      SUBROUTINE FILLM
      INTEGER I
      DO 10 I = 1, NB
         MV(I) = BV * I
   10 CONTINUE
      END SUBROUTINE
      END MODULE
      PROGRAM CHAIN
      USE MID, ONLY: MV, FILLM
      USE BASE
      BV = 1.5
      CALL FILLM
      PRINT *, MV, NB
      END
