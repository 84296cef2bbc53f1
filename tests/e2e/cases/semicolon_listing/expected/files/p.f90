      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   lston=U
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: A, B, C, D, E, F
!-----------------------------------------------
      A = 1
      B = 2
      C = 3
      D = 4
      E = 5
      F = 6
      STOP 
      END PROGRAM P
