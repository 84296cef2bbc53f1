!     Loops count as translated only when the output shows them changed:
!     the data-dependent loops below stay as written and are not counted;
!     the listing's per-loop table says what was done to each.
      PROGRAM LC
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pp
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, M, N
      REAL :: S
      REAL, DIMENSION(100) :: A, B
!-----------------------------------------------
      N = 100
      DO I = 1, N
         B(I) = I
      END DO
      A(1) = 0.0
      DO I = 2, N
         A(I) = A(I-1) + B(I)
      END DO
      DO M = 1, 4
         DO I = 2, M
            A(I) = A(I-1)*0.75 + B(I)
         END DO
         WRITE (6, 100) A(1), A(2), A(M)
      END DO
      A(2) = A(1)*2.0
      A(3) = A(2)*2.0
      A(4) = A(3)*2.0
      A(5) = A(4)*2.0
      S = A(5)
      WRITE (6, 100) S, A(N)
  100 FORMAT(3F14.5)
      STOP 
      END PROGRAM LC
