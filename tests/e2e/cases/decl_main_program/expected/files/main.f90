      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
!     one variable
      X = 1.5
      WRITE (6, *) X
      STOP 
      END PROGRAM MAIN
