      SUBROUTINE S(A, B, C, D)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A
      REAL, INTENT(IN) :: B
      REAL, INTENT(IN) :: C
      REAL, INTENT(IN) :: D
!-----------------------------------------------
      IF (A<B .AND. C>D) WRITE (6, *) A
      RETURN 
      END SUBROUTINE S
