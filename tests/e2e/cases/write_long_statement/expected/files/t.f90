      SUBROUTINE S(ALPHA, BETA, GAMMA, DELTA, EPSILON, ZETA, ETA, THETA)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(OUT) :: ALPHA
      REAL, INTENT(IN) :: BETA
      REAL, INTENT(IN) :: GAMMA
      REAL, INTENT(IN) :: DELTA
      REAL, INTENT(IN) :: EPSILON
      REAL, INTENT(IN) :: ZETA
      REAL, INTENT(IN) :: ETA
      REAL, INTENT(IN) :: THETA
!-----------------------------------------------
      ALPHA = BETA + GAMMA + DELTA + EPSILON + ZETA + ETA + THETA + BETA + &
         GAMMA + DELTA + EPSILON + ZETA + ETA + THETA
      RETURN 
      END SUBROUTINE S
