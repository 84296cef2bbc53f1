      PROGRAM EXT
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE apply_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: TWICE
      REAL(DOUBLE) :: Q
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      REAL(DOUBLE) :: QUAD
      REAL(DOUBLE), EXTERNAL :: FN
!-----------------------------------------------
      Q = QUAD(FN,0.0D0,1.0D0)
      WRITE (6, *) Q, APPLY(TWICE,2.0)
      STOP 
      END PROGRAM EXT


      REAL FUNCTION APPLY (F, X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: F
      REAL :: X
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      EXTERNAL F
!-----------------------------------------------
      APPLY = F(X)*2.0
      RETURN 
      END FUNCTION APPLY
