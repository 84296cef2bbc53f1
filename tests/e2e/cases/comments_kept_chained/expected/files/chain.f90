!     Comment lines carried onto a statement that has its own: a loop
!     after a deleted label, vectorised.
      SUBROUTINE R(A, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(INOUT) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1
!-----------------------------------------------
      J1 = K
      K = J1
      IF (J1 > 0) THEN
         A(J1:1:(-1)) = 1.0
!
!     Decrease K and return
!
         K = 0
      ENDIF
      IF (((-1) - N)/(-2) > 0) THEN
!
!
!     Update after the loop
!
         A(N:N+2-((-1-N)/(-2))*2:(-2)) = A(N:N+2-((-1-N)/(-2))*2:(-2)) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE R
