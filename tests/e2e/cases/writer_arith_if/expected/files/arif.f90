      SUBROUTINE SIGNS(X, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: X(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, NNEG, NPOS
!-----------------------------------------------
      NNEG = 0
      NPOS = 0
      DO I = 1, N
         IF (X(I) <= 0.0) THEN
            IF (X(I) == 0.0) CYCLE 
            NNEG = NNEG + 1
            CYCLE 
         ENDIF
         NPOS = NPOS + 1
      END DO
      IF (NNEG - NPOS > 0) RETURN 
      WRITE (6, *) 'MOSTLY POSITIVE', NPOS
      RETURN 
      END SUBROUTINE SIGNS
