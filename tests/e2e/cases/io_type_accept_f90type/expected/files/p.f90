      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = 1.0
      TYPE 10, X
      ACCEPT 10, X
   10 FORMAT(F8.2)
      STOP 
      END PROGRAM P
