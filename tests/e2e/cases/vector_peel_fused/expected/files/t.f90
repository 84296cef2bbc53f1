      SUBROUTINE JOIN(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
!-----------------------------------------------
!     The three loops may be joined for the array form, but a joined
!     body is never peeled: one of its iterations run alone would put
!     the second loop's first iteration before the rest of the first.
!     Taken one by one, loops 10 and 20 are each peeled.
      IF (N >= 1) A(1) = A(1) + B(1)
      IF (N - 1 > 0) THEN
         A(2:N) = A(1) + B(2:N)
      ENDIF
      IF (N >= 1) A(1) = A(2)*B(1)
      IF (N >= 2) A(2) = A(2)*B(2)
      IF (N - 2 > 0) THEN
         A(3:N) = A(2)*B(3:N)
      ENDIF
      IF (N > 0) THEN
         C(:N) = A(:N) + B(:N)
      ENDIF
      RETURN 
      END SUBROUTINE JOIN
