      PROGRAM V
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   DUMP=A.4I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(4) :: A, B
!-----------------------------------------------
      A(1) = 1
      A(2) = 2
      A(3) = 3
      A(4) = 4
      WHERE (.NOT.A>2.0) 
         A = -A
      END WHERE
      B = A + 1.0
      WRITE (6, *) B
      STOP 
      END PROGRAM V
