      SUBROUTINE SCAL(A, B, C, D, S, T, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   xon=3,lston=9O
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: S
      REAL, INTENT(IN) :: T
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
      REAL, INTENT(IN) :: D(N)
      REAL R1S
!-----------------------------------------------
      R1S = S*T
      IF (N > 0) THEN
         A = B + R1S
         C = D - R1S
      ENDIF
      RETURN 
      END SUBROUTINE SCAL
