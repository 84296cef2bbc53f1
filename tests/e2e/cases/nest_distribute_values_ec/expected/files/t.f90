      SUBROUTINE S(A, B, R)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   G l o b a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 70
      INTEGER, PARAMETER :: M = 40
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(IN) :: B(N,M)
      REAL, INTENT(INOUT) :: R(M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J
!-----------------------------------------------
!     R(J) is set before the inner loop, read inside it, and updated
!     after it from a value the inner loop stored.
      DO J = 1, M
         R(J) = REAL(J)
         A(:,J) = B(:,J) - R(J)
         R(J) = R(J) + A(1,J)
      END DO
      RETURN 
      END SUBROUTINE S
