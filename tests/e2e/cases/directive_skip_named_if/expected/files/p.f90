!     A loop under SKIP: every statement in it, a named IF construct and
!     an IF with array syntax too, is under the directive: no IF is
!     merged, and the loop made of the array assignment is not vectorised.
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


!     Without a directive, IFs on one condition merge, but a named
!     construct is left whole: a merge would drop its name at the head.
      SUBROUTINE Q(A, B, X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: A(2)
      REAL, INTENT(INOUT) :: B(2)
!-----------------------------------------------
      IF (X > 0.0) A(1) = 1.0
      IF (X > 0.0) B(1) = 2.0
      IF (X < 0.0) A(2) = 3.0
      IF (X < 0.0) B(2) = 4.0
      IF (X == 0.0) THEN
         A(1) = 0.0
         B(1) = 0.0
      ENDIF
      RETURN 
      END SUBROUTINE Q
