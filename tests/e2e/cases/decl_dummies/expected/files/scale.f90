      SUBROUTINE SCALE(V, N, F, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(OUT) :: M
      REAL, INTENT(IN) :: F
      REAL, INTENT(INOUT) :: V(N)
!-----------------------------------------------
      M = N
      V(1) = F
      RETURN 
      END SUBROUTINE SCALE
