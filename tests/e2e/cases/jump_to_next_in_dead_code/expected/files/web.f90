      SUBROUTINE WEB(X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: X
      REAL, INTENT(OUT) :: Y
!-----------------------------------------------
   40 CONTINUE
      Y = 1.0
      GO TO 200
  130 CONTINUE
      X = X + 13.0
  200 CONTINUE
      X = X + 20.0
      RETURN 
      END SUBROUTINE WEB
