      SUBROUTINE S1
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 1/0
!-----------------------------------------------
      WRITE (6, *) N
      RETURN 
      END SUBROUTINE S1


      SUBROUTINE S2
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 100000*100000
!-----------------------------------------------
      WRITE (6, *) N
      RETURN 
      END SUBROUTINE S2
