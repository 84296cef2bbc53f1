      SUBROUTINE S(A, B, C, V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(50,50)
      REAL, INTENT(INOUT) :: B(50,50)
      REAL, INTENT(INOUT) :: C(50,50)
      REAL, INTENT(IN) :: V(50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J
!-----------------------------------------------
      DO J = 1, 50
         A(:,J) = B(:,J) + C(:,J)
         WHERE (A(:,J) > 0.0) 
            B(:,J) = A(:,J)
         END WHERE
         C(:,J) = V
      END DO
      RETURN 
      END SUBROUTINE S
