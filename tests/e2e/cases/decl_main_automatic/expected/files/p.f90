      PROGRAM P
      INTEGER N
      REAL W(N)
      N = 1
      END


      SUBROUTINE S(N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(N) :: W
!-----------------------------------------------
      W(1) = 1.0
      RETURN 
      END SUBROUTINE S
