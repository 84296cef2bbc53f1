      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -gq
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X, Y
      REAL, DIMENSION(4) :: A, B
      REAL, DIMENSION(2) :: C
      REAL, DIMENSION(6) :: D, E
!-----------------------------------------------
      EQUIVALENCE (X, Y), (C(1), D(2), E(1))
      A(1) = 1.0
      X = 2.0
      D(3) = 3.0
      WRITE (6, *) A(1), Y, C(2), E(2)
      STOP 
      END PROGRAM P
