      SUBROUTINE SHORT(B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   minvl=10
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: B(6)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J
!-----------------------------------------------
      DO J = 1, 6
         B(J) = 0.0
      END DO
      RETURN 
      END SUBROUTINE SHORT
