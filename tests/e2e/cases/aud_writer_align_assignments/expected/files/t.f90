      SUBROUTINE S(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -r2
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X, TOTAL
!-----------------------------------------------
      X    = 1.0
      A(N) = 2.0
      TOTAL = SUM(A)
      X = TOTAL
      RETURN 
      END SUBROUTINE S
