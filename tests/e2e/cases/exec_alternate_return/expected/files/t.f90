      SUBROUTINE T(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE s_I
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: A
!-----------------------------------------------
      CALL S(A, *10)
      RETURN 
   10 CONTINUE
      END SUBROUTINE T
