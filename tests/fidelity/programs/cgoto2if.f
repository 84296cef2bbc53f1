C     TWO COMPUTED GO TOS, ONE IN EACH BRANCH OF A BLOCK IF, EACH CASE
C     ENDING WITH A JUMP TO ONE COMMON LABEL AFTER THE IF (AS IN A
C     HOUSEHOLDER ROUTINE WITH SPECIAL CODE PER ORDER).
      PROGRAM CGOT2I
      INTEGER M, K
      CHARACTER*1 SIDE
      DOUBLE PRECISION C(4), T
      DO 5 K = 1, 4
         C(K) = K
    5 CONTINUE
      DO 100 M = 0, 4
         SIDE = 'L'
         CALL APPLY(SIDE, M, C, T)
         PRINT *, 'L', M, T, C
         SIDE = 'R'
         CALL APPLY(SIDE, M, C, T)
         PRINT *, 'R', M, T, C
  100 CONTINUE
      END
      SUBROUTINE APPLY(SIDE, M, C, T)
      CHARACTER*1 SIDE
      INTEGER M, J
      DOUBLE PRECISION C(4), T
      IF (SIDE .EQ. 'L') THEN
         GO TO (10, 30, 50) M
C        GENERAL ORDER
         T = -1.0D0
         GO TO 410
   10    CONTINUE
         T = 1.0D0
         DO 20 J = 1, 4
            C(J) = 2.0D0*C(J)
   20    CONTINUE
         GO TO 410
   30    CONTINUE
         T = 2.0D0
         DO 40 J = 1, 4
            C(J) = C(J) - 1.0D0
   40    CONTINUE
         GO TO 410
   50    CONTINUE
         T = 3.0D0
         GO TO 410
      ELSE
         GO TO (210, 230, 250) M
         T = -2.0D0
         GO TO 410
  210    CONTINUE
         T = 11.0D0
         DO 220 J = 1, 4
            C(J) = C(J) + 0.5D0
  220    CONTINUE
         GO TO 410
  230    CONTINUE
         T = 12.0D0
         GO TO 410
  250    CONTINUE
         T = 13.0D0
         DO 260 J = 1, 4
            C(J) = C(J)*0.5D0
  260    CONTINUE
         GO TO 410
      END IF
  410 CONTINUE
      RETURN
      END
