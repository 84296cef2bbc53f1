!     HEAT: explicit steps of a rod's temperature
      PROGRAM HEAT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE step_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: N = 5
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(N) :: T
!-----------------------------------------------
      T = 0.0
      T(1) = 100.0
      CALL STEP(T, N)
      WRITE (6, *) T
      STOP 
      END PROGRAM HEAT


!
      SUBROUTINE STEP(T, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: T(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 2, N - 1
         T(I) = 0.5*(T(I-1)+T(I+1))
      END DO
      RETURN 
      END SUBROUTINE STEP
