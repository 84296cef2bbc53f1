      SUBROUTINE S(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N,N)
!-----------------------------------------------
      IF (N > 0) THEN
         A = 0.0
      ENDIF
      RETURN 
      END SUBROUTINE S
