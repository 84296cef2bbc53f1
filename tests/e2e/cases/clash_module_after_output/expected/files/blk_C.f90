      SUBROUTINE B(Z)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(OUT) :: Z
!-----------------------------------------------
      Z = 2.0
      RETURN 
      END SUBROUTINE B
