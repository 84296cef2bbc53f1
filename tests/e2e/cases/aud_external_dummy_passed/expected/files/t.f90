      SUBROUTINE HANDON(F, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE apply_I
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, EXTERNAL :: F
      REAL, INTENT(IN) :: X
      REAL :: Y
!-----------------------------------------------
      CALL APPLY(F, X + 1.0, Y)
      RETURN 
      END SUBROUTINE HANDON


      SUBROUTINE APPLY(G, X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL :: G
      REAL :: X
      REAL, INTENT(OUT) :: Y
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      EXTERNAL G
!-----------------------------------------------
      Y = G(X)
      RETURN 
      END SUBROUTINE APPLY
