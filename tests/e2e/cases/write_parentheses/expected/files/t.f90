      SUBROUTINE S(A, B, C, X, I, J, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER :: I
      INTEGER :: J
      INTEGER :: K
      REAL :: A
      REAL :: B
      REAL :: C
      REAL :: X
!-----------------------------------------------
      X = A - (B - C)
      X = A*(B*C)
      K = (I/J)*K
      RETURN 
      END SUBROUTINE S
