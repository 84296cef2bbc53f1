!     Products summed through a scalar, or into an accumulator set to zero
!     just before the innermost loop: merged into MATMUL, except where
!     the scalar is read after the nest.
      SUBROUTINE STORE(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
      REAL, INTENT(INOUT) :: C(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: T
!-----------------------------------------------
      C = MATMUL(TRANSPOSE(A),B)
      RETURN 
      END SUBROUTINE STORE



      SUBROUTINE ADDMV(A, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: X(50)
      REAL, INTENT(INOUT) :: Y(50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: T
!-----------------------------------------------
      Y = Y - MATMUL(X,A)
      RETURN 
      END SUBROUTINE ADDMV



      SUBROUTINE LIVE(A, B, C, S)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(OUT) :: S
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
      REAL, INTENT(INOUT) :: C(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      REAL :: T
!-----------------------------------------------
      DO J = 1, 50
         DO I = 1, 50
            T = 0.0
            T = T + SUM(A(I,:)*B(:,J))
            C(I,J) = T
         END DO
      END DO
      S = T
      RETURN 
      END SUBROUTINE LIVE



      SUBROUTINE ZSTART(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
      REAL, INTENT(INOUT) :: C(50,50)
!-----------------------------------------------
      C = MATMUL(A,TRANSPOSE(B))
      RETURN 
      END SUBROUTINE ZSTART
