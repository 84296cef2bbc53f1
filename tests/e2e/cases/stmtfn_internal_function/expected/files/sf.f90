      SUBROUTINE S(A, B, R)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A
      REAL, INTENT(IN) :: B
      REAL, INTENT(OUT) :: R
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X, Y
!-----------------------------------------------
      R = F(A,B)
      RETURN 
      CONTAINS
      REAL FUNCTION F (X, Y)
      REAL, INTENT(IN) :: X
      REAL, INTENT(IN) :: Y
      F = X + Y
      RETURN 
      END FUNCTION F
      END SUBROUTINE S
