      PROGRAM TWO
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE show_I
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /ABC/
      COMMON /ABC/ X, Y
      REAL :: X, Y
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      X = 1.0
      Y = 2.0
      CALL SHOW
      STOP 
      END PROGRAM TWO


      SUBROUTINE SHOW
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /ABC/
      COMMON /ABC/ X, Y
      REAL :: X, Y
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      WRITE (6, *) X + Y
      RETURN 
      END SUBROUTINE SHOW
