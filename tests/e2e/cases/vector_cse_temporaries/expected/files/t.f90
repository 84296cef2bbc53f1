      SUBROUTINE PROD(A, B, C, D, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,xon=3
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(IN) :: C(N)
      REAL, INTENT(INOUT) :: D(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, ALLOCATABLE :: R1V(:)
!-----------------------------------------------
      IF (N > 0) THEN
         ALLOCATE (R1V(N))
         R1V = B*C
         A = R1V + 1.0
         D = R1V - 1.0
      ENDIF
      IF (ALLOCATED(R1V)) DEALLOCATE (R1V)
      RETURN 
      END SUBROUTINE PROD


      SUBROUTINE SCALED(X, Y, B, C, S, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,xon=3
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: X
      REAL, INTENT(IN) :: S
      REAL, INTENT(INOUT) :: Y(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(IN) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, ALLOCATABLE :: X1U(:), R1V(:)
!-----------------------------------------------
      IF (N > 0) THEN
         ALLOCATE (X1U(N), R1V(N))
         R1V = B + C
         X1U = S*R1V
         Y = R1V*2.0
         X = X1U(N)
      ENDIF
      IF (ALLOCATED(X1U)) DEALLOCATE (X1U, R1V)
      RETURN 
      END SUBROUTINE SCALED
