      SUBROUTINE S(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL :: A(N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J, K
!-----------------------------------------------
!     NODEPCHK with a name list: the first loop is translated although
!     A(I+M) may overlap A(I). The list speaks for its own loop only: a
!     list without its ")" is reported, and neither the loop after it
!     nor the one after a list that names only B is excused.
      IF (N > 0) THEN
!ZD$ NODEPCHK(A,B)
         A(1+M:N+M) = B + A
      ENDIF
!ZD$ NODEPCHK(A,B
      DO J = 1, N
         A(J+M) = B(J) + A(J)
      END DO
      CALL F(A)
!ZD$ NODEPCHK(B)
      DO K = 1, N
         A(K+M) = B(K) + A(K)
      END DO
      RETURN 
      END SUBROUTINE S
