      SUBROUTINE VALS(A, K, X, Y, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      INTEGER, INTENT(INOUT) :: K(40)
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(INOUT) :: X(60)
      REAL, INTENT(INOUT) :: Y(60)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, 100
         A(I) = I
      END DO
      DO I = 2, 40, 3
         K(I) = 5 - I
      END DO
      DO I = 1, N
         X(I) = Y(I)*(2*I + 1)
      END DO
      DO I = 1, 60
         Y(I) = I*M
      END DO
      RETURN 
      END SUBROUTINE VALS
