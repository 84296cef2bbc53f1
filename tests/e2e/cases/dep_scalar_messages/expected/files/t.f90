      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, N
      REAL :: X, Y
      REAL, DIMENSION(10) :: A, B
!-----------------------------------------------
      EQUIVALENCE (X, Y)
      N = 10
      DO I = 1, 10
         A(I) = I
      END DO
      DO I = 1, 10
         X = A(I)
         B(I) = Y
      END DO
      DO I = 1, N
         A(I) = 2.0
         N = N - 1
      END DO
      WRITE (6, *) B(3), N, A(1)
      STOP 
      END PROGRAM T
