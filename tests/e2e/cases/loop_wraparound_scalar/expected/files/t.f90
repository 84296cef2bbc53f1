      SUBROUTINE S(A, B, D, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: D(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: U, V
!-----------------------------------------------
!     U holds V of the pass before: a wrap-around scalar, dead after.
      U = 0.0
      DO I = 1, N
         V = A(I)*0.5
         D(I) = U + B(I)
         U = V
      END DO
      U = 1.0
      V = 2.0
      D(1) = U + V
      RETURN 
      END SUBROUTINE S


      SUBROUTINE R(A, B, D, N, U)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: U
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: D(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: V
!-----------------------------------------------
!     The same with U read after the loop: no last value.
      DO I = 1, N
         V = A(I)*0.5
         D(I) = U + B(I)
         U = V
      END DO
      RETURN 
      END SUBROUTINE R
