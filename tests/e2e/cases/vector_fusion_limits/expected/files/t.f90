      SUBROUTINE S(A, B, C, D, E, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -G10
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(INOUT) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
      REAL, INTENT(INOUT) :: D(100)
      REAL, INTENT(INOUT) :: E(100)
!-----------------------------------------------
      IF (N > 0) THEN
         A(:N) = B(:N) + 1.0
         C(:N) = B(:N)*2.0
         D(:N) = A(:N) - C(:N)
      ENDIF
      IF (N > 0) THEN
         E(:N) = A(:N) + D(:N)
         B(:N) = E(:N)*0.5
         C(:N) = C(:N) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE S
