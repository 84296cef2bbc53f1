      SUBROUTINE SHIFT(B, L, D, E, U)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: L
      REAL, INTENT(IN) :: D
      REAL, INTENT(OUT) :: E
      REAL :: U
      REAL, INTENT(INOUT) :: B(10)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: W
!-----------------------------------------------
      W = D + 1.0
      B(1) = B(L)*W
      E = W
      RETURN 
      END SUBROUTINE SHIFT
