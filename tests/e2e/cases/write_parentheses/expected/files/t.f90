      SUBROUTINE S(A, B, C, X, I, J, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: I
      INTEGER, INTENT(IN) :: J
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(IN) :: A
      REAL, INTENT(IN) :: B
      REAL, INTENT(IN) :: C
      REAL, INTENT(OUT) :: X
!-----------------------------------------------
      X = A - (B - C)
      X = A*(B*C)
      K = (I/J)*K
      RETURN 
      END SUBROUTINE S
