      PROGRAM G
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   DUMP=AB
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, J2, K
!-----------------------------------------------
      K = 0
      J1 = K
      J2 = MAX0(2,J1)
      DO K = J1, J2
      END DO
      WRITE (6, *) K
      STOP 
      END PROGRAM G
