      SUBROUTINE BAD(X)
      REAL X
      X = X + = 2.0
      END


      PROGRAM CALLS
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE good_I
      USE siz2_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      REAL :: OUTFN
      CHARACTER :: CF*2
      EXTERNAL BD
!-----------------------------------------------
      X = 1.0
      CALL GOOD(X)
      CALL BAD(X)
      CALL OTHER(X)
      X = X + OUTFN(X)
      WRITE (6, *) X, CF('AB'), SIZ2(X)
      STOP 
      END PROGRAM CALLS


      SUBROUTINE GOOD(X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: X
!-----------------------------------------------
      X = X + 1.0
      RETURN 
      END SUBROUTINE GOOD


      CHARACTER*(*) FUNCTION CF (S)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      CHARACTER, INTENT(IN) :: S*(*)
!-----------------------------------------------
      CF = S
      RETURN 
      END FUNCTION CF


      REAL FUNCTION SIZ2 (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
!-----------------------------------------------
      SIZ2 = X
      RETURN 
      END FUNCTION SIZ2


      BLOCK DATA BD
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /C/
      COMMON /C/ N
      INTEGER :: N
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      DATA N/ 1/ 
      END BLOCK DATA BD
