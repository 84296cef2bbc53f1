C     An IF-GOTO chain naming one label twice, apart.
      PROGRAM REP
      INTEGER I, K
      DO 50 I = 1, 4
      IF (I .EQ. 1) GO TO 10
      IF (I .EQ. 2) GO TO 20
      IF (I .EQ. 3) GO TO 10
      K = 0
      GO TO 40
   10 K = 1
      GO TO 40
   20 K = 2
   40 WRITE (*,*) I, K
   50 CONTINUE
      END
