C     A stack kept in COMMON blocks declared by one include file that
C     four units share; its bound is a PARAMETER of the same file.
      PROGRAM INCCMN
      INCLUDE 'stack.inc'
      INTEGER K
      CALL CLEAR
      DO 10 K = 1, 7
         CALL PUSH(REAL(K) * 1.25)
   10 CONTINUE
      PRINT 100, NTOP, TAG
      PRINT 110, POP(), POP(), NTOP
      PRINT 120, (ITEMS(K), K = 1, NTOP)
  100 FORMAT (' DEPTH', I3, 1X, A)
  110 FORMAT (' POPPED', 2F8.3, ' DEPTH', I3)
  120 FORMAT (' LEFT', 5F8.3)
      END

      SUBROUTINE CLEAR
      INCLUDE 'stack.inc'
      INTEGER K
      NTOP = 0
      DO 10 K = 1, MAXST
         ITEMS(K) = 0.0
   10 CONTINUE
      TAG = 'empty'
      END

      SUBROUTINE PUSH(X)
      INCLUDE 'stack.inc'
      REAL X
      IF (NTOP .LT. MAXST) THEN
         NTOP = NTOP + 1
         ITEMS(NTOP) = X
         TAG = 'pushed'
      ELSE
         TAG = 'full'
      END IF
      END

      REAL FUNCTION POP()
      INCLUDE 'stack.inc'
      POP = 0.0
      IF (NTOP .GT. 0) THEN
         POP = ITEMS(NTOP)
         NTOP = NTOP - 1
         TAG = 'popped'
      END IF
      END
