      SUBROUTINE S(A, B, C, D)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A
      REAL, INTENT(IN) :: B
      REAL, INTENT(IN) :: C
      REAL, INTENT(IN) :: D
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      REAL :: X
!-----------------------------------------------
      WRITE (6, *) MAX(A,B,C)
      WRITE (6, *) MAX(C,MAX(A,B))
      X = MIN(A,B,C,D)
      X = MIN(MAX(A,B),C)
      WRITE (6, *) MAX(AMAX0(I,J),X)
      RETURN 
      END SUBROUTINE S
