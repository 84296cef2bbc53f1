      SUBROUTINE S
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /K/
      COMMON /K/ P, Q, R
      REAL :: P, Q, R
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(3) :: V
!-----------------------------------------------
      EQUIVALENCE (P, V)
      V(1) = 1.0
      RETURN 
      END SUBROUTINE S
