      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1
      REAL :: X
!-----------------------------------------------
      X = 0.0
      DO J1 = 1, INT((1.0 - 0.0 + 0.1)/0.1)
         IF (J1 > 1) X = X + 0.1
         WRITE (6, *) X
      END DO
      IF (J1 > 1) X = X + 0.1
      STOP 
      END PROGRAM P
