      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE setd_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: N
      CHARACTER :: C*4
!-----------------------------------------------
      N = 4
      CALL SETD(C, N)
      WRITE (6, *) C
      STOP 
      END PROGRAM MAIN
      SUBROUTINE SETD(C, N)
      INTEGER N
      CHARACTER*(N) C
      C = 'ABCD'
      END
