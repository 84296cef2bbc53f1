      SUBROUTINE S(A, B, D, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-p9,-pO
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
      REAL, ALLOCATABLE :: V1U(:)
!-----------------------------------------------
!     U holds V of the pass before: U and V share one temporary whose
!     first element holds U as the loop starts.
      U = 0.0
      IF (N > 0) THEN
         ALLOCATE (V1U(N+1))
         V1U(1) = U
         V1U(2:N+1) = A*0.5
         D = V1U(:N) + B
      ENDIF
      IF (ALLOCATED(V1U)) DEALLOCATE (V1U)
      RETURN 
      END SUBROUTINE S


      SUBROUTINE P(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: IM
!-----------------------------------------------
!     IM is the index of the pass before: one pass is peeled.
      IM = N
      IF (N >= 1) THEN
         B(1) = A(1) + A(IM)
         IM = 1
      ENDIF
      IF (N - 1 > 0) THEN
         B(2:N) = A(2:N) + A(:N-1)
      ENDIF
      RETURN 
      END SUBROUTINE P


      SUBROUTINE Q(A, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: T
!-----------------------------------------------
!     T would read C(I) before this pass stores it: the loop stays.
      T = 0.0
      DO I = 1, N
         C(I) = A(I) + T
         T = C(I)
      END DO
      RETURN 
      END SUBROUTINE Q
