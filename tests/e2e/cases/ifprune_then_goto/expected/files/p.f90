      SUBROUTINE S(X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xon=.P
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: Y
!-----------------------------------------------
      IF (X > 0) RETURN 
      Y = 1.0
      RETURN 
      END SUBROUTINE S
