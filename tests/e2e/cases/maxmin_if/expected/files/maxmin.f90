      PROGRAM MAXMIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X, Y
!-----------------------------------------------
      X = 1.0
      Y = 2.0
      X = AMAX1(Y,X)
      IF (X == Y) X = Y
      WRITE (6, *) X
      STOP 
      END PROGRAM MAXMIN
