      PROGRAM P
      X = 1
      CONTAINS
      Y = 2
      Z = 3
      END


      SUBROUTINE NEXT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: W
!-----------------------------------------------
      W = 1
      RETURN 
      END SUBROUTINE NEXT
