      SUBROUTINE S(X, Y, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: X
      REAL, INTENT(INOUT) :: Y
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      LOGICAL :: OP
!-----------------------------------------------
      IF (X > Y) X = Y
      IF (N /= 0) THEN
         IF (N > 5) THEN
            INQUIRE(UNIT=N, OPENED=OP)
         ENDIF
         IF (N > 1) THEN
            X = 1.0
            Y = 2.0
         ELSE IF (N < (-1)) THEN
         ELSE
            Y = 3.0
         ENDIF
      ENDIF
      WRITE (6, *) X, Y
      RETURN 
      END SUBROUTINE S
