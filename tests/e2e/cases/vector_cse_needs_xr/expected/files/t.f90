      SUBROUTINE PROD(A, B, C, D, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xon=3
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
      IF (N > 0) THEN
         A = B*C + 1.0
         D = B*C - 1.0
      ENDIF
      RETURN 
      END SUBROUTINE PROD


      SUBROUTINE SCALED(X, Y, B, C, S, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xon=3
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
!-----------------------------------------------
      DO I = 1, N
         X = S*(B(I)+C(I))
         Y(I) = (B(I)+C(I))*2.0
      END DO
      RETURN 
      END SUBROUTINE SCALED
