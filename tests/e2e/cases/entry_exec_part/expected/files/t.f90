      SUBROUTINE S(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(IN) :: B
      REAL, INTENT(INOUT) :: A(N)
!-----------------------------------------------
      A(1) = 1.0
      RETURN 
!     A second way in.
      ENTRY T (B, M)
      WRITE (6, *) B, M
      RETURN 
      END SUBROUTINE S


      REAL FUNCTION F (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL, INTENT(IN) :: Y
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      REAL :: G
!-----------------------------------------------
      F = X + 1.0
      RETURN 
      ENTRY G (Y)
      G = Y*2.0
      RETURN 
      END FUNCTION F
