      PROGRAM SHORT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      INTEGER, DIMENSION(10) :: A
      INTEGER, DIMENSION(3,2) :: B
!-----------------------------------------------
!     three iterations: the body three times
      DO I = 1, 3
         A(I) = I*I
      END DO
!     five iterations: more than the default count
      DO I = 4, 8
         A(I) = -I
      END DO
!     an outer loop of two around an inner one of three
      DO J = 1, 2
         DO I = 1, 3
            B(I,J) = I + 10*J
         END DO
      END DO
!     the index is printed after the loop
      DO I = 9, 10
         A(I) = 0
      END DO
      WRITE (6, *) A, B, I
      STOP 
      END PROGRAM SHORT
