      SUBROUTINE NOVEC(C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
!ZD$ NOVECTOR
      DO K = 1, N
         C(K) = 1.0
      END DO
      RETURN 
      END SUBROUTINE NOVEC
