      PROGRAM RW
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: COUNT, I
      REAL, DIMENSION(5) :: X
!-----------------------------------------------
      DO I = 1, 5
         X(I) = I
      END DO
      COUNT = 0
      DO I = 1, 5
         IF (X(I) > 2.0) COUNT = COUNT + 1
      END DO
      WRITE (6, *) COUNT
      STOP 
      END PROGRAM RW
