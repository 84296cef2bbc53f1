      SUBROUTINE S
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      CHARACTER*2, PARAMETER :: C = 'BC'
!-----------------------------------------------
      WRITE (6, *) C
      RETURN 
      END SUBROUTINE S
