      INTEGER FUNCTION F (X) RESULT(R)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
!-----------------------------------------------
      R = INT(X)*2
      RETURN 
      END FUNCTION F


      LOGICAL FUNCTION ZERO () RESULT(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
      A = .FALSE.
      RETURN 
      END FUNCTION ZERO


      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE f_I
      USE zero_I
      IMPLICIT NONE
!-----------------------------------------------
      WRITE (6, *) F(3.7), ZERO()
      STOP 
      END PROGRAM P
