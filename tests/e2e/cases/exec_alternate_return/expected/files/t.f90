      SUBROUTINE T(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: A
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1
!-----------------------------------------------
      CALL S(A, J1)
      IF (J1 == 1) THEN
         RETURN 
      ELSE
         RETURN 
      ENDIF
      END SUBROUTINE T
