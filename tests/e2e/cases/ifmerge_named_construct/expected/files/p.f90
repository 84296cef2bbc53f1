      SUBROUTINE P(A, B, X, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      IF (X > 0.0) A(1) = 1.0
      IF (X > 0.0) B(1) = 2.0
      IF (X < 0.0) A(2) = 3.0
      IF (X < 0.0) B(2) = 4.0
      RETURN 
      END SUBROUTINE P
