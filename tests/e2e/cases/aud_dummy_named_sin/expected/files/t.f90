      SUBROUTINE S(SIN, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: SIN
      REAL :: X
      REAL, INTENT(OUT) :: Y
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      EXTERNAL SIN
!-----------------------------------------------
      Y = SIN(X)
      RETURN 
      END SUBROUTINE S


      SUBROUTINE T(SIN, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: SIN
      REAL :: X
      REAL, INTENT(OUT) :: Y
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      EXTERNAL SIN
!-----------------------------------------------
      Y = SIN(X) + SIN(2.0*X)
      RETURN 
      END SUBROUTINE T
