      PROGRAM RW
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: COUNT1, I
      REAL, DIMENSION(5) :: X
!-----------------------------------------------
      DO I = 1, 5
         X(I) = I
      END DO
      COUNT1 = 0
      COUNT1 = COUNT1 + COUNT(X>2.0)
      WRITE (6, *) COUNT1
      STOP 
      END PROGRAM RW
