      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -gq
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER, DIMENSION(10) :: B
      REAL, DIMENSION(10) :: A
!-----------------------------------------------
      EQUIVALENCE (A(1), B(1))
      A(1) = 1.0
      WRITE (6, *) B(1)
      STOP 
      END PROGRAM P
