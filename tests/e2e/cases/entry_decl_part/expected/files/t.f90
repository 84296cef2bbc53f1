      REAL FUNCTION F (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL :: Y
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      REAL G
!-----------------------------------------------
      ENTRY G (Y)
      F = X + 1.0
      RETURN 
      END FUNCTION F


      SUBROUTINE S
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: K
!-----------------------------------------------
      ENTRY T (K)
      WRITE (6, *) K
      RETURN 
      END SUBROUTINE S
