!     -xon=3 -xR -eC: the common subexpression copy of a nest's block
!     rebuilds the array table over the copy (no internal error).
      PROGRAM AR
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xon=3,-xR,-eC
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 6
      INTEGER, PARAMETER :: M = 5
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, I, J
      REAL, DIMENSION(N,M) :: A, B
      INTEGER, ALLOCATABLE :: J1V(:)
!-----------------------------------------------
      DO J = 1, M
         ALLOCATE (J1V(N))
         J1V = (/(J1,J1=1,6)/)
         A(:,J) = J1V + 10*J
         B(:,J) = J1V - J
         DEALLOCATE (J1V)
      END DO
      WRITE (6, *) A, B
      STOP 
      END PROGRAM AR
