      SUBROUTINE T(D)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-eC
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: D(4,5,6)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, I, J, K
      INTEGER, ALLOCATABLE :: J1V(:)
!-----------------------------------------------
!     The index vector of the loop moved inside is allocated and freed
!     in each pass of the outer loop, and freed nowhere else.
      DO J = 1, 5
         ALLOCATE (J1V(6))
         J1V = (/(J1,J1=100,600,100)/)
         D(1,J,:) = REAL(1 + 10*J + J1V)
         D(2,J,:) = REAL(2 + 10*J + J1V)
         D(3,J,:) = REAL(3 + 10*J + J1V)
         D(4,J,:) = REAL(4 + 10*J + J1V)
         DEALLOCATE (J1V)
      END DO
      RETURN 
      END SUBROUTINE T
