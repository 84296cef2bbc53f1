      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE apply_I
      USE sq_I
      IMPLICIT NONE
!-----------------------------------------------
      WRITE (6, *) APPLY(SQ,3.0)
      STOP 
      END PROGRAM P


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
      APPLY = F(X)
      RETURN 
      END FUNCTION APPLY


      REAL FUNCTION SQ (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
!-----------------------------------------------
      SQ = X*X
      RETURN 
      END FUNCTION SQ
