      PROGRAM Q
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   DUMP=AC
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: S, T
!-----------------------------------------------
      EQUIVALENCE (S, T)
      S = 1.5
      WRITE (6, *) T
      STOP 
      END PROGRAM Q
