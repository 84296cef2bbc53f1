      SUBROUTINE VALS(A, K, X, Y, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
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
      INTEGER :: J1, J2, J3, J4
!-----------------------------------------------
      A = (/(J1,J1=1,100)/)
      K(2:38:3) = (/(J2,J2=3,(-33),(-3))/)
      IF (N > 0) THEN
         X(:N) = Y(:N)*(/(J3,J3=3,N*2 + 1,2)/)
      ENDIF
      Y = (/(J4,J4=1,60)/)*M
      RETURN 
      END SUBROUTINE VALS
