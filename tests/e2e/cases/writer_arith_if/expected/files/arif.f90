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
         IF (X(I) > 0.0) GO TO 20
         IF (X(I) == 0.0) GO TO 1001
         NNEG = NNEG + 1
         GO TO 1001
   20    CONTINUE
         NPOS = NPOS + 1
 1001    CONTINUE
      END DO
      IF (NNEG - NPOS > 0) GO TO 50
      WRITE (6, *) 'MOSTLY POSITIVE', NPOS
   50 CONTINUE
      RETURN 
      END SUBROUTINE SIGNS
