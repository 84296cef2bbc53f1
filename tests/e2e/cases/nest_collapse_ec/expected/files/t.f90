      SUBROUTINE S(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   G l o b a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 100
      INTEGER, PARAMETER :: M = 50
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(IN) :: B(N,M)
      REAL, INTENT(INOUT) :: C(N,M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J
!-----------------------------------------------
!     Whole columns: one loop over both dimensions.
      A = B + 1.0
!     Part of each column: no single section holds it.
      DO J = 1, M
         C(:99,J) = B(:99,J)*2.0
      END DO
      RETURN 
      END SUBROUTINE S
