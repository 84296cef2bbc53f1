      SUBROUTINE S(N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: X
!-----------------------------------------------
      GO TO 20
      DO I = 1, N
   20    CONTINUE
         X = I
      END DO
      RETURN 
      END SUBROUTINE S
