      SUBROUTINE VSTART(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(9,7)
      REAL, INTENT(IN) :: B(7,8)
      REAL, INTENT(INOUT) :: C(9,8)
!-----------------------------------------------
      C = MATMUL(A,B)
      RETURN 
      END SUBROUTINE VSTART


      SUBROUTINE BATCH(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(6,5,9)
      REAL, INTENT(IN) :: B(5,6,9)
      REAL, INTENT(INOUT) :: C(6,6,9)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J, K, L
!-----------------------------------------------
      DO L = 1, 8
         C(:,:,L) = C(:,:,L) + MATMUL(A(:,:,L+1),B(:,:,L+1))
      END DO
      RETURN 
      END SUBROUTINE BATCH


      SUBROUTINE HOIST(A, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(8,7)
      REAL, INTENT(IN) :: X(7)
      REAL, INTENT(INOUT) :: Y(8)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: XI
!-----------------------------------------------
      Y = Y + MATMUL(A,X)
      RETURN 
      END SUBROUTINE HOIST


      SUBROUTINE MMN(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N,N)
      REAL, INTENT(IN) :: B(N,N)
      REAL, INTENT(INOUT) :: C(N,N)
!-----------------------------------------------
      IF (N > 0) THEN
         C = MATMUL(A,B)
      ENDIF
      RETURN 
      END SUBROUTINE MMN
