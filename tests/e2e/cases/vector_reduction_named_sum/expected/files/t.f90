      SUBROUTINE K(A, N, R)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(OUT) :: R
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: SUM1
      REAL :: SUM2
!-----------------------------------------------
!   S A V E d   I t e m s
!-----------------------------------------------
      SAVE SUM2
!-----------------------------------------------
!     A local accumulator named SUM takes a new name (SUM1 is taken),
!     so that the sum can be written with the intrinsic.
      SUM1 = N
      SUM2 = SUM(A)
      R = SUM2 + SUM1
      RETURN 
      END SUBROUTINE K


      SUBROUTINE D(A, N, SUM)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: SUM
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     A dummy argument keeps its name: the loop stays.
      DO I = 1, N
         SUM = SUM + A(I)
      END DO
      RETURN 
      END SUBROUTINE D


      SUBROUTINE C(A, N)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE ACC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     So does a COMMON member.
      DO I = 1, N
         SUM = SUM + A(I)
      END DO
      RETURN 
      END SUBROUTINE C
