      PROGRAM P
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  LONG
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: L
      INTEGER(LONG) :: K
!-----------------------------------------------
      K = 1
      L = 2
      WRITE (6, *) K, L
      STOP 
      END PROGRAM P
