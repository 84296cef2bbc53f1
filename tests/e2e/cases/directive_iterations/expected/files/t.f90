      SUBROUTINE UD(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, I, J
!-----------------------------------------------
!     An expected trip count below the unroll factor keeps the loop as
!     it is; faulty argument lists are reported and change nothing.
!ZD$LUNROLL
!ZD$ ITERATIONS(I=3)
      DO I = 2, N
         A(I) = A(I-1) + B(I)
      END DO
!ZD$ ITERATIONS(K)
!ZD$ ITERATIONS(J=0)
!ZD$ COUNT(X)
!ZD$ ITERATIONS(I=1,I=2,I=3,I=4,I=5,I=6,I=7,I=8,I=9,I=10)
!ZD$ ITERATIONS(I=1,I=2,I=3,I=4,I=5,I=6,I=7,I=8,I=9,I=10,J=1)
!ZD$LUNROLL
      J1 = IAND(MAX0(N - 1,0),3)
      DO J = 2, 1 + J1
         B(J) = B(J-1)*0.5
      END DO
      DO J = 2 + J1, N, 4
         B(J) = B(J-1)*0.5
         B(J+1) = B(J)*0.5
         B(J+2) = B(J+1)*0.5
         B(J+3) = B(J+2)*0.5
      END DO
      RETURN 
      END SUBROUTINE UD
