!     a main program without a PROGRAM statement
      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = 1.0
      WRITE (6, *) X
      END PROGRAM MAIN
