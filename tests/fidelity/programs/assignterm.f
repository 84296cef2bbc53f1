C     ASSIGNED GO TO WHOSE LABELS END DO LOOPS: THE TERMINAL LABEL OF A
C     LOOP NAMED BY AN ASSIGN (BEFORE OR INSIDE THE LOOP) OR IN THE LIST
C     OF AN ASSIGNED GO TO MUST STAY A LABEL OF THE TRANSLATION.
      PROGRAM ASSTRM
      INTEGER I, K, N, J
      N = 0
      J = 0
      ASSIGN 40 TO I
      DO 50 K = 1, 4
      IF (K .EQ. 3) GO TO 20
      N = N + 1
   20 N = N + 10
      IF (K .EQ. 2) ASSIGN 20 TO I
      IF (K .EQ. 4) ASSIGN 50 TO I
      J = J + 1
      IF (J .GT. 6) GO TO 60
      GO TO I, (20, 40, 50)
   40 N = N + 100
   50 CONTINUE
   60 PRINT *, N, J
      N = 0
      ASSIGN 70 TO I
      DO 70 K = 1, 4
      N = N + 1
      IF (K .EQ. 2) GO TO I
      N = N + 10
   70 CONTINUE
      PRINT *, N
      END
