      PROGRAM TWO
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE ABC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      X = 1.0
      Y = 2.0
      CALL SHOW
      END PROGRAM TWO


      SUBROUTINE SHOW
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE ABC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      PRINT *, X + Y
      END SUBROUTINE SHOW
