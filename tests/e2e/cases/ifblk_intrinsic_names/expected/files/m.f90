      PROGRAM M
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE mod_I
      USE amax1_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
      K = MOD(7,3)
      WRITE (6, *) 'MOD', K, AMAX1(1.0,2.0)
      STOP 
      END PROGRAM M


      INTEGER FUNCTION MOD (I, J)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: I
      INTEGER, INTENT(IN) :: J
!-----------------------------------------------
      MOD = I*100 + J
      RETURN 
      END FUNCTION MOD


      REAL FUNCTION AMAX1 (X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL, INTENT(IN) :: Y
!-----------------------------------------------
      AMAX1 = X + Y
      RETURN 
      END FUNCTION AMAX1
