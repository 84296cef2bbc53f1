C     DO WHILE and IF loops over integer counters, made counted loops:
C     coefficients and offsets in the test, variable steps, tests after
C     the body, for bounds below, at and above the start.
      PROGRAM WHCNT
      INTEGER I, N, K, M, S, T, L
      INTEGER NS(6)
      DATA NS /-5, -4, 0, 1, 6, 7/
      DO 900 L = 1, 6
         N = NS(L)
C        A coefficient: 2*I .LT. N.
         I = -3
         K = 0
         DO WHILE (2*I .LT. N)
            K = K + I
            I = I + 1
         END DO
         WRITE (*, '(A,3I5)') ' CO', N, I, K
C        An offset: I - 2 .LE. N, counting down from above.
         I = 9
         K = 0
         DO WHILE (3 + I .GT. N)
            K = K + 1
            I = I - 2
         END DO
         WRITE (*, '(A,3I5)') ' OF', N, I, K
C        A variable step.
         S = 2
         IF (N .LT. 0) S = 3
         I = 1
         K = 0
         DO WHILE (I .LE. N)
            K = K + I
            I = I + S
         END DO
         WRITE (*, '(A,3I5)') ' VS', N, I, K
C        A variable step of either sign: a wrong sign only where the test
C        fails at once.
         S = 2
         IF (N .LT. 3) S = -2
         I = 3
         K = 0
         DO WHILE (I .LE. N)
            K = K + I
            I = I + S
         END DO
         WRITE (*, '(A,3I5)') ' WS', N, I, K
C        Tested after the body: it runs once at least.
         I = 2
         K = 0
   10    K = K + I
         I = I + 1
         IF (I .LE. N) GO TO 10
         WRITE (*, '(A,3I5)') ' BT', N, I, K
C        Tested after the body on the way down, through an arithmetic IF.
         I = 4
         K = 0
   20    K = K + 2*I
         I = I - 1
         IF (I - N) 30, 30, 20
   30    WRITE (*, '(A,3I5)') ' BA', N, I, K
C        An exit test before the increment, and a test at the bottom.
         M = 0
         I = 1
   40    IF (I*I .GT. N + 10) GO TO 50
         M = M + I
         I = I + 1
         IF (I .LE. 4) GO TO 40
   50    WRITE (*, '(A,3I5)') ' EX', N, I, M
C        The increment first, then the test.
         I = N - 3
         T = 0
   60    I = I + 1
         IF (I .GT. N) GO TO 70
         T = T + I
         GO TO 60
   70    WRITE (*, '(A,3I5)') ' IF', N, I, T
  900 CONTINUE
      END
