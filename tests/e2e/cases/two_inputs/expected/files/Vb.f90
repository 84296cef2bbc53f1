      SUBROUTINE S
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
      RETURN 
      END SUBROUTINE S
