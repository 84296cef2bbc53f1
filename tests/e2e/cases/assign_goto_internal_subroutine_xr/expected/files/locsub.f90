!     A local subroutine written with ASSIGN and an assigned GOTO,
!     entered from two places, with a label and a loop of its own.
      PROGRAM LOCSUB
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE refuse_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, K, N, TOTAL
      REAL :: X
!-----------------------------------------------
      TOTAL = 0
      N = 3
      X = 1.5
      CALL R1
   20 CONTINUE
      WRITE (6, *) 'first', TOTAL, X
      N = 5
      CALL R1
   30 CONTINUE
      WRITE (6, *) 'second', TOTAL, X
      CALL REFUSE(4)
      STOP 
      CONTAINS
      SUBROUTINE R1
      IF (N > 0) THEN
         TOTAL = TOTAL + SUM((/(J1,J1=1,N)/))
      ENDIF
      IF (TOTAL <= 10) X = X*2.0
      X = X + 1.0
      RETURN 
      END SUBROUTINE R1
      END PROGRAM LOCSUB



!     The same pattern with a branch into the body from outside: left to
!     the assigned-GOTO rewrite.
      SUBROUTINE REFUSE(M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: M
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J, L
!-----------------------------------------------
      J = 0
      IF (M > 100) GO TO 210
      L = 40
      GO TO 200
   40 CONTINUE
      WRITE (6, *) 'refused', J
      RETURN 
  200 CONTINUE
      J = J + M
  210 CONTINUE
      J = J + 1
      IF (L == 40) GO TO 40
      RETURN 
      END SUBROUTINE REFUSE
