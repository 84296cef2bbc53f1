!     A stride-2 pair with no overlap, a hand-unrolled body re-rolled, and
!     a nest whose shifted reference runs past the first dimension (306).
      SUBROUTINE S(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(2*N+1)
!-----------------------------------------------
      IF (N > 0) THEN
         A(2:N*2:2) = A(3:N*2+1:2)
      ENDIF
      RETURN 
      END SUBROUTINE S


      SUBROUTINE R(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
      IF (((N + 3)/4)*4 > 0) THEN
         A(:((N+3)/4)*4) = B(:((N+3)/4)*4)
      ENDIF
      RETURN 
      END SUBROUTINE R


      SUBROUTINE T(A, M, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: M
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N,M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
      DO J = 1, M
         DO I = 1, N
            A(I+1,J) = A(I,J)
         END DO
      END DO
      RETURN 
      END SUBROUTINE T
