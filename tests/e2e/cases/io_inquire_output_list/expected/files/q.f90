      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: L
      REAL, DIMENSION(10) :: A
!-----------------------------------------------
      INQUIRE(IOLENGTH=L) A
      WRITE (6, *) L
      STOP 
      END PROGRAM P
