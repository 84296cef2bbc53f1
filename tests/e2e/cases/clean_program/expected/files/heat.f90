!     HEAT: explicit steps of a rod's temperature
      PROGRAM HEAT
      INTEGER N, I
      PARAMETER (N = 5)
      REAL T(N)
      DO 10 I = 1, N
         T(I) = 0.0
   10 CONTINUE
      T(1) = 100.0
      CALL STEP(T, N)
      PRINT *, T
      END


!
      SUBROUTINE STEP(T, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER :: N
      REAL :: T(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 2, N - 1
         T(I) = 0.5*(T(I-1)+T(I+1))
      END DO
      END SUBROUTINE STEP
