      SUBROUTINE S(NTIMES, N, A, AA, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: NTIMES
      INTEGER, INTENT(IN) :: N
      REAL :: A(N)
      REAL, INTENT(IN) :: AA(N,N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: NL
!-----------------------------------------------
      DO NL = 1, NTIMES
         IF (N > 0) THEN
            A = A + MATMUL(AA,B)*0.125
         ENDIF
         CALL DUMMY(A)
      END DO
      RETURN 
      END SUBROUTINE S
