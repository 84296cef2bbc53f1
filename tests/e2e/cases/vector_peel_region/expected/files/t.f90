      SUBROUTINE PEEL(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, ALLOCATABLE :: R1V(:)
!-----------------------------------------------
!     With region reduction the read of A(I+1) no longer keeps
!     the loop a loop: the first iteration is peeled, the two
!     statements on A run in a loop of their own with the read
!     kept in a temporary, and the product follows as an array
!     statement. The note of the peel stays.
      IF (N >= 1) THEN
         A(1) = A(1) + B(1)
         C(1) = A(2)*2.0
      ENDIF
      IF (N - 1 > 0) THEN
         ALLOCATE (R1V(N-1))
         DO I = 1, N - 1
            A(1+I) = A(1) + B(1+I)
            R1V(I) = A(2+I)
         END DO
         C(2:N) = R1V*2.0
      ENDIF
      IF (ALLOCATED(R1V)) DEALLOCATE (R1V)
      RETURN 
      END SUBROUTINE PEEL
