      SUBROUTINE IC(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(IN) :: B(N,M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     The outer loop is chosen (unit stride); the inner loop, behind its
!     zero-trip guard, becomes the sequential loop around it.
      IF (N > 0) THEN
         IF (M > 0) THEN
            DO J = 1, M
               A(:,J) = B(:,J)*2.0
            END DO
         ENDIF
      ENDIF
      RETURN 
      END SUBROUTINE IC


      SUBROUTINE ID(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(100,50)
      REAL, INTENT(IN) :: B(100,50)
      REAL, INTENT(IN) :: C(50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     A tight nest: the chosen outer loop moves inside (note 589).
      DO J = 1, 50
         A(:,J) = B(:,J)*C(J)
      END DO
      RETURN 
      END SUBROUTINE ID
