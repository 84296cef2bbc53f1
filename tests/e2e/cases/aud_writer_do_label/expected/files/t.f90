      SUBROUTINE S(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -n1
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N,N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
      DO 20 J = 1, N
         DO 10 I = 1, N
            A(I,J) = REAL(I + J)
   10    CONTINUE
   20 CONTINUE
      RETURN 
      END SUBROUTINE S
