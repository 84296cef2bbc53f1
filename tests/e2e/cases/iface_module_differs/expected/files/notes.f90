      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: A, B, C
!-----------------------------------------------
      A = 1.0
      CALL NOTES(A, B, C)
      WRITE (6, *) B, C
      STOP 
      END PROGRAM MAIN


      SUBROUTINE NOTES(X, Y, Z)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL, INTENT(OUT) :: Y
      REAL, INTENT(OUT) :: Z
!-----------------------------------------------
      Y = X + 1.0
      Z = X + 2.0
      RETURN 
      END SUBROUTINE NOTES
