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
      INTEGER :: I1, I2, I
!-----------------------------------------------
!     Loop-level UNROLL directives: by 3, by the default count, and not
!     at all (count 0).
!ZD$LUNROLL(3)
      I2 = MOD(N - 1,3)
      DO I = 2, 1 + I2
         A(I) = A(I-1) + B(I)
      END DO
      DO I = 2 + I2, N, 3
         A(I) = A(I-1) + B(I)
         A(I+1) = A(I) + B(I+1)
         A(I+2) = A(I+1) + B(I+2)
      END DO
!ZD$LUNROLL
      I1 = IAND(MAX0(N - 1,0),3)
      DO I = 2, 1 + I1
         B(I) = B(I-1)*0.5
      END DO
      DO I = 2 + I1, N, 4
         B(I) = B(I-1)*0.5
         B(I+1) = B(I)*0.5
         B(I+2) = B(I+1)*0.5
         B(I+3) = B(I+2)*0.5
      END DO
!ZD$LUNROLL(0)
      B(:3) = 0.0
      RETURN 
      END SUBROUTINE UD
