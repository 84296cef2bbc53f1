      SUBROUTINE S(K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: K
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(2) :: R
!-----------------------------------------------
      R(1) = 1.5
      NAMELIST /OUT/K, R
      WRITE (*, NML=OUT)
      RETURN 
      END SUBROUTINE S
