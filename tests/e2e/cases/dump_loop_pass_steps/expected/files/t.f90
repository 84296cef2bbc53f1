      SUBROUTINE S(A, B, D, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,DUMP=AZ.XYV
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
!     Debugging output of the loop pass: the VECTORIZING DO heading,
!     the scalar steps, the wrap-around temporaries with their groups.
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
