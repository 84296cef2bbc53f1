      SUBROUTINE GATHER(B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   G l o b a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 100
      INTEGER, PARAMETER :: M = 50
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: B(N,M)
      REAL, INTENT(INOUT) :: C(N,M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      INTEGER, DIMENSION(N) :: IX
      REAL, DIMENSION(N) :: R1
      REAL, DIMENSION(200) :: A
!-----------------------------------------------
      DATA A/ 200*1.5/ 
      DATA IX/ 100*7/ 
      R1 = A(IX)
! Neither A nor IX changes in the nest: A(IX(I)) is computed once.
      DO J = 1, M
         B(:,J) = R1*C(:,J)
      END DO
! A changes in the nest: the reference stays where it is.
      DO J = 1, M
         DO I = 1, N
            C(I,J) = A(IX(I)) + B(I,J)
            A(I) = C(I,J)
         END DO
      END DO
      RETURN 
      END SUBROUTINE GATHER
