      PROGRAM KINDS
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT, DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL(DOUBLE) :: D
      INTEGER(SHORT) :: K
!-----------------------------------------------
      K = 3
      D = K
      WRITE (6, *) K, D
      STOP 
      END PROGRAM KINDS
