      SUBROUTINE SHOW(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, N
         WRITE (6, *) A(I)
      END DO
      RETURN 
      END SUBROUTINE SHOW
