      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER I
!-----------------------------------------------
      DO I = 1, 3
         CALL TICK
      END DO
      STOP 
      END
      SUBROUTINE TICK
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER N, J1
      REAL A(3)
!-----------------------------------------------
      DATA N/ 0/ 
      DATA A/ 1.0, 2*2.0/ 
      N = N + 1
      A(N) = A(N) + 10.0
      WRITE (6, *) N, A
      RETURN 
      END
