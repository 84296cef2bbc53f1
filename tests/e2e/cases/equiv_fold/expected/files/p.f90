      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -gq
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, DIMENSION(10) :: A
      REAL, DIMENSION(20) :: B
      REAL, DIMENSION(5) :: C
      REAL, DIMENSION(3) :: R, S
!-----------------------------------------------
      DO I = 1, 20
         B(I) = I
      END DO
      B(2) = -B(2)
      B(4) = 0.5
      R(2) = 7.0
      WRITE (6, *) B(3), B(2), B(4), B(5), R(2)
      STOP 
      END PROGRAM P
