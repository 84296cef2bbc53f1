      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   OPTOFF2=A
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = 1.0
      STOP 
      END PROGRAM P
