      SUBROUTINE CHECK(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N)
      REAL :: B(M,N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     A loop that may stop the program.
      DO I = 1, N
         A(I) = A(I)*2.0
         IF (A(I) < 0.0) STOP 
      END DO
      DO I = 1, N
         IF (A(I) < 0.0) RETURN 
         A(I) = A(I) + 1.0
      END DO
!     A nest whose inner loop reads input.
      DO J = 1, N
         DO I = 1, M
            READ (5, *) B(I,J)
         END DO
      END DO
      RETURN 
      END SUBROUTINE CHECK
