      PROGRAM R
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   DUMP=A8
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K, J
!-----------------------------------------------
      K = 0
      DO J = 1, 3
         IF (J - 2 == 0) CYCLE 
         K = K + J
      END DO
      WRITE (6, *) K
      STOP 
      END PROGRAM R
