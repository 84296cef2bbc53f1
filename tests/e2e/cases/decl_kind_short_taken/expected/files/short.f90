      PROGRAM SHORTS
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT1=>SHORT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: SHORT
      INTEGER(SHORT1) :: K
!-----------------------------------------------
      SHORT = 2
      K = SHORT
      WRITE (6, *) K
      STOP 
      END PROGRAM SHORTS
