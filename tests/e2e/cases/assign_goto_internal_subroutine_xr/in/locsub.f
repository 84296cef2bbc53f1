C     A local subroutine written with ASSIGN and an assigned GOTO,
C     entered from two places, with a label and a loop of its own.
      PROGRAM LOCSUB
      INTEGER K, N, I, TOTAL
      REAL X
      TOTAL = 0
      N = 3
      X = 1.5
      ASSIGN 20 TO K
      GOTO 100
   20 CONTINUE
      PRINT *, 'first', TOTAL, X
      N = 5
      ASSIGN 30 TO K
      GOTO 100
   30 CONTINUE
      PRINT *, 'second', TOTAL, X
      CALL REFUSE(4)
      STOP
  100 CONTINUE
      DO 110 I = 1, N
        TOTAL = TOTAL + I
  110 CONTINUE
      IF (TOTAL .GT. 10) GOTO 120
      X = X * 2.0
  120 CONTINUE
      X = X + 1.0
      GOTO K
      END

C     The same pattern with a branch into the body from outside: left to
C     the assigned-GOTO rewrite.
      SUBROUTINE REFUSE(M)
      INTEGER M, J, L
      J = 0
      IF (M .GT. 100) GOTO 210
      ASSIGN 40 TO L
      GOTO 200
   40 CONTINUE
      PRINT *, 'refused', J
      RETURN
  200 CONTINUE
      J = J + M
  210 CONTINUE
      J = J + 1
      GOTO L
      END
