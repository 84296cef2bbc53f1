      SUBROUTINE P(A, B, X, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, I
!-----------------------------------------------
!ZD$ SKIP
      DO I = 1, N
         IF (X > 0.0) A(I) = 1.0
         IF (X > 0.0) B(I) = 2.0
         IF (X < 0.0) A(I) = -1.0
         IF (X < 0.0) THEN
            DO J1 = 1, N
               B(J1) = -2.0
            END DO
         ENDIF
      END DO
      RETURN 
      END SUBROUTINE P
