      PROGRAM SHORT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      INTEGER, DIMENSION(10) :: A
      INTEGER, DIMENSION(3,2) :: B
!-----------------------------------------------
!     three iterations: the body three times
      A(1) = 1
      A(2) = 4
      A(3) = 9
!     five iterations: more than the default count
      DO I = 4, 8
         A(I) = -I
      END DO
!     an outer loop of two around an inner one of three
      B(1,1) = 11
      B(2,1) = 12
      B(3,1) = 13
      B(1,2) = 21
      B(2,2) = 22
      B(3,2) = 23
!     the index is printed after the loop
      A(9:10) = 0
      I = 11
      WRITE (6, *) A, B, I
      STOP 
      END PROGRAM SHORT
