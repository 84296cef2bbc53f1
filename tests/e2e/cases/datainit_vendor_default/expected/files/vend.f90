      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE tick_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, 3
         CALL TICK
      END DO
      STOP 
      END PROGRAM MAIN


      SUBROUTINE TICK
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, N = 0
      REAL, DIMENSION(3) :: A = (/1.0,(2.0,J1=1,2)/)
!-----------------------------------------------
      N = N + 1
      A(N) = A(N) + 10.0
      WRITE (6, *) N, A
      RETURN 
      END SUBROUTINE TICK
