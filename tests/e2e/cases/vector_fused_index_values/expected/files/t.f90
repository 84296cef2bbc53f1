      SUBROUTINE FU(A, B, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xoff=D,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(OUT) :: K
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     Loops fused with the indices read after them (-xoff=D): each index
!     gets its start before the block and its value after its own loop.
      J = 1
      I = 1
      IF (N > 0) THEN
         A = 1.0
         B = 2.0
         I = N + 1
         J = N + 1
      ENDIF
      K = I + J
      RETURN 
      END SUBROUTINE FU
