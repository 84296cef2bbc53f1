      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rU
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = 1.0
      WRITE (UNIT=6, FMT=100) X
  100 FORMAT(F5.1)
      STOP 
      END PROGRAM P
