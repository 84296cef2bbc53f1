!     -O3 -xR -eC: the nests are fused and an index vector of the inner
!     loop is allocated in the outer loop; it is freed there, once.
      PROGRAM FZ
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-eC
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, J2
      INTEGER :: I, J, K
      INTEGER, DIMENSION(6,5) :: IA
      REAL, DIMENSION(6,5) :: A
      INTEGER, ALLOCATABLE :: J1V(:)
!-----------------------------------------------
      DO J = 1, 5
         ALLOCATE (J1V(6))
         J1V = (/(J1,J1=1,6)/)
         IA(:,J) = J1V*J
         A(:,J) = REAL(J1V)/J
         A(:,J) = A(:,J) + ((/(J2,J2=1 + 2*J,6 + 2*J)/))
         DEALLOCATE (J1V)
      END DO
      WRITE (6, *) IA
      WRITE (6, *) A
      STOP 
      END PROGRAM FZ
