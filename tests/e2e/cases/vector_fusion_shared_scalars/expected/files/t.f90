      SUBROUTINE S(S1, A, B, C, D, E, N, K, Q)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(IN) :: Q
      REAL, INTENT(INOUT) :: S1(300)
      REAL, INTENT(IN) :: A(100)
      REAL, INTENT(IN) :: B(100)
      REAL, INTENT(IN) :: C(100)
      REAL, INTENT(INOUT) :: D(100)
      REAL, INTENT(INOUT) :: E(100)
!-----------------------------------------------
      IF (N > 0) THEN
         S1(K+1:N+K) = A(:N)
         K = N + K
      ENDIF
      IF (N > 0) THEN
         S1(K+1:N+K) = B(:N)
         D(:N) = A(:N)*Q
         E(:N) = B(:N) + Q
         K = N + K
      ENDIF
      IF (N > 0) THEN
         S1(K+1:N+K) = C(:N)
         K = N + K
      ENDIF
      RETURN 
      END SUBROUTINE S
