      PROGRAM DRIVER
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE sub_I
      IMPLICIT NONE
!-----------------------------------------------
      CALL SUB(1)
      STOP 
      END PROGRAM DRIVER


      SUBROUTINE SUB(K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(INOUT) :: K
!-----------------------------------------------
      K = K + 1
      RETURN 
      END SUBROUTINE SUB


      REAL FUNCTION AREA (R) RESULT(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: R
!-----------------------------------------------
      A = 3.0*R*R
      RETURN 
      END FUNCTION AREA


      RECURSIVE INTEGER FUNCTION FACT (N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER :: N
!-----------------------------------------------
      FACT = 1
      RETURN 
      END FUNCTION FACT


      BLOCK DATA INIT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /C/
      COMMON /C/ V
      REAL :: V
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      DATA V/ 1.0/ 
      END BLOCK DATA INIT


      MODULE SHAPES
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: NSIDES
!-----------------------------------------------
      END MODULE SHAPES
