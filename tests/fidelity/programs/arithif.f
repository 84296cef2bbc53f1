C     Arithmetic IF in every target order, dead code after GO TO and
C     STOP, PRINT and OPEN statements, loops sharing a terminal label.
      PROGRAM ARITHIF
      INTEGER I, J, K, N
      REAL X, V(5)
      DATA V /-2.0, 0.0, 3.5, -0.5, 0.0/
      K = 0
      DO 100 I = 1, 5
         X = V(I)
         IF (X) 10, 20, 30
   10    K = K + 1
         GO TO 40
         K = K + 1000
   20    K = K + 10
         GO TO 40
   30    K = K + 100
   40    CONTINUE
         IF (X) 50, 50, 60
   50    PRINT *, 'not positive', I
         GO TO 100
   60    PRINT 900, I, X
  100 CONTINUE
      PRINT *, 'K =', K
      N = 0
  110 N = N + 1
      IF (N - 3) 110, 120, 120
  120 PRINT *, 'N =', N
C     Backward targets: the nearest backward one is tested first.
      N = 0
  130 N = N + 1
      IF (N - 4) 130, 140, 130
  140 IF (TWICE(X) - 7.0) 150, 160, 150
  150 PRINT *, 'not seven'
  160 CONTINUE
      IF (N) 170, 170, 180
  170 PRINT *, 'never'
  180 CONTINUE
      K = 0
      DO 200 I = 1, 3
      DO 200 J = 1, 2
         IF (J .EQ. 2) GO TO 200
         K = K + I * J
  200 CONTINUE
      PRINT *, 'shared', K
      OPEN (11, STATUS='SCRATCH')
      WRITE (11, *) K
      REWIND 11
      READ (11, *) N
      CLOSE (11)
      PRINT *, 'read back', N
      IF (N .GT. 0) GO TO 210
      STOP 1
      PRINT *, 'dead'
  210 PRINT *, 'end'
  900 FORMAT (1X, 'positive', I3, F6.2)
      END
      REAL FUNCTION TWICE(Y)
      REAL Y
      TWICE = 2.0 * Y
      PRINT *, 'twice of', Y
      END
