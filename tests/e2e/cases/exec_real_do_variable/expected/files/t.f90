      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      DO X = 0.0, 1.0, 0.1
         PRINT *, X
      END DO
      END PROGRAM P
