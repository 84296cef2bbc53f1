      SUBROUTINE S(ALPHA, BETA, GAMMA, DELTA, EPSILON, ZETA, ETA, THETA)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: ALPHA
      REAL :: BETA
      REAL :: GAMMA
      REAL :: DELTA
      REAL :: EPSILON
      REAL :: ZETA
      REAL :: ETA
      REAL :: THETA
!-----------------------------------------------
      ALPHA = BETA + GAMMA + DELTA + EPSILON + ZETA + ETA + THETA + BETA + &
         GAMMA + DELTA + EPSILON + ZETA + ETA + THETA
      RETURN 
      END SUBROUTINE S
