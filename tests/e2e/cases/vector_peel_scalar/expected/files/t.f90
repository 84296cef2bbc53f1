      SUBROUTINE SPEEL(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(INOUT) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: T, U
      REAL, ALLOCATABLE :: T1U(:), U1U(:)
!-----------------------------------------------
!     T is set at the end of the body and read at its start: its
!     definition moves to the top as A(I-1)*2.0 and one pass is peeled.
      T = 0.0
      IF (N >= 1) THEN
         C(1) = T + B(1)
         T = A(1)*2.0
      ENDIF
      IF (N - 1 > 0) THEN
         ALLOCATE (T1U(N-1))
         T1U = A(:N-1)*2.0
         C(2:N) = T1U + B(2:N)
      ENDIF
      IF (ALLOCATED(T1U)) DEALLOCATE (T1U)
!     Eight passes: too few to peel; a wrap-around temporary instead.
      U = 1.0
      ALLOCATE (U1U(9))
      U1U(1) = U
      U1U(2:9) = A(:8)*2.0
      C(:8) = U1U(:8) + B(:8)
      DEALLOCATE (U1U)
!     T is read after the loop: not moved.
      T = 0.0
      DO I = 1, N
         C(I) = T + B(I)
         T = A(I)*2.0
      END DO
      B(1) = T
!     A conditional body is not peeled.
      DO I = 1, N
         IF (B(I) > 0.0) C(I) = A(1) + B(I)
         A(I) = B(I)
      END DO
      RETURN 
      END SUBROUTINE SPEEL
