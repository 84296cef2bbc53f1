      SUBROUTINE S(K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: K
!-----------------------------------------------
      WRITE (6, 10) K
   10 FORMAT(I5)
      WRITE (6, 20) K
   20 FORMAT(I5,2X,I3)
      RETURN 
      END SUBROUTINE S
