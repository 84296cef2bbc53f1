      SUBROUTINE S(N, A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(OUT) :: N
      REAL, INTENT(INOUT) :: A(10)
!-----------------------------------------------
      A = 0.0
      N = 11
      RETURN 
      END SUBROUTINE S
