      PROGRAM KEPT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE sumw_I
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /W/
      COMMON /W/ A(4), K
      INTEGER :: K
      REAL :: A
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(2) :: B
!-----------------------------------------------
      EQUIVALENCE (A(3), B(1))
      A(3) = 1.5
      CALL SUMW
      WRITE (6, *) B(1), K
      STOP 
      END PROGRAM KEPT


      SUBROUTINE SUMW
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE W_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      L = L + INT(P(3))
      RETURN 
      END SUBROUTINE SUMW


      BLOCK DATA BD
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!...  /W/
      COMMON /W/ A(4), K
      INTEGER :: K
      REAL :: A
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      DATA K/ 3/ 
      END BLOCK DATA BD
