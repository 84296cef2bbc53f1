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
      PRINT *, X, CF('AB'), SIZ2(X)
      END PROGRAM CALLS


      SUBROUTINE GOOD(X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = X + 1.0
      END SUBROUTINE GOOD


      CHARACTER*(*) FUNCTION CF (S)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      CHARACTER :: S*(*)
!-----------------------------------------------
      CF = S
      END FUNCTION CF


      REAL FUNCTION SIZ2 (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      SIZ2 = X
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
