      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE chk_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: A, B
!-----------------------------------------------
      WRITE (6, *) SQ(2.0)
      B = 3.0
      WRITE (6, *) SQ(B)
      CALL CHK(3, 4)
      STOP 
      CONTAINS
      REAL FUNCTION SQ (A)
      REAL, INTENT(IN) :: A
      SQ = A*A
      RETURN 
      END FUNCTION SQ
      END PROGRAM P


      SUBROUTINE CHK(I, J)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: I
      INTEGER, INTENT(IN) :: J
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: X, Y, K
!-----------------------------------------------
      K = I + J
      X = K
      WRITE (6, *) INORD(I,J), INORD(J,I), X
      RETURN 
      CONTAINS
      LOGICAL FUNCTION INORD (X, Y)
      INTEGER, INTENT(IN) :: X
      INTEGER, INTENT(IN) :: Y
      INORD = X <= Y
      RETURN 
      END FUNCTION INORD
      END SUBROUTINE CHK
