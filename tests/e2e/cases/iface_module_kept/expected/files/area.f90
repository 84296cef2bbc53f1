      SUBROUTINE AREA(W, H, A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: W
      REAL, INTENT(IN) :: H
      REAL, INTENT(OUT) :: A
!-----------------------------------------------
      A = W*H
      RETURN 
      END SUBROUTINE AREA


      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE area_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: S
!-----------------------------------------------
      CALL AREA(2.0, 3.0, S)
      WRITE (6, *) S
      STOP 
      END PROGRAM MAIN
