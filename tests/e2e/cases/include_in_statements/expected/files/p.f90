      PROGRAM P
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE step_M
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
      K = 1
      K = K + 41
      WRITE (6, *) K
      STOP 
      END PROGRAM P
