      SUBROUTINE S(A, B, R, Q, U, V)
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
      REAL, INTENT(INOUT) :: Q(M)
      REAL, INTENT(INOUT) :: U(N)
      REAL, INTENT(INOUT) :: V(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     The inner loop is chosen: the outer loop's statements become
!     loops of their own before and after the nest.
      R = B(1,:)*1.5
      DO J = 1, M
         A(:,J) = B(:,J)*2.0
      END DO
      Q = B(2,:) + 1.0
!     The outer loop is chosen: distributed, then moved inside.
      U = B(:,1)*0.5
      DO J = 1, M
         A(:,J) = B(:,J)*3.0
      END DO
      V = B(:,2) + 1.0
      RETURN 
      END SUBROUTINE S
