      SUBROUTINE PEEL(A, B, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(OUT) :: K
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     A(1), A(2) and A(N) conflict with the vector only in their own
!     iterations: those are peeled, each under a test of the count.
      IF (N >= 1) A(1) = A(1) + B(1)
      IF (N - 1 > 0) THEN
         A(2:N) = A(1) + B(2:N)
      ENDIF
      IF (N >= 1) A(1) = A(2)*B(1)
      IF (N >= 2) A(2) = A(2)*B(2)
      IF (N - 2 > 0) THEN
         A(3:N) = A(2)*B(3:N)
      ENDIF
      IF (N - 1 > 0) THEN
         A(:N-1) = A(N) - B(:N-1)
      ENDIF
      IF (N >= 1) A(N) = A(N) - B(N)
!     The index is read after the loop: no peel.
      DO I = 1, N
         A(I) = A(1) + B(I)
      END DO
      K = I
      RETURN 
      END SUBROUTINE PEEL
