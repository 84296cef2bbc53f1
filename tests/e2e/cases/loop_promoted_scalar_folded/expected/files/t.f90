!     A promoted scalar used once is folded into its use (note 53); an
!     INTEGER scalar from a REAL expression keeps the assignment's INT.
      SUBROUTINE S(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: T
!-----------------------------------------------
      IF (N > 0) THEN
         C = (A*B) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE S


      SUBROUTINE R(A, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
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
      INTEGER :: M
!-----------------------------------------------
      IF (N > 0) THEN
         C = INT((A*1.5))
      ENDIF
      RETURN 
      END SUBROUTINE R
