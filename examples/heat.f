C     HEAT: EXPLICIT FINITE DIFFERENCES FOR THE 1-D HEAT EQUATION
      PROGRAM HEAT
      INTEGER N, NSTEP
      PARAMETER (N = 21, NSTEP = 200)
      REAL U(N), V(N), R
      INTEGER I, K
      R = 0.25
      DO 10 I = 1, N
         U(I) = 0.0
   10 CONTINUE
      U((N + 1) / 2) = 100.0
      DO 40 K = 1, NSTEP
         DO 20 I = 2, N - 1
            V(I) = U(I) + R * (U(I - 1) - 2.0 * U(I) + U(I + 1))
   20    CONTINUE
         DO 30 I = 2, N - 1
            U(I) = V(I)
   30    CONTINUE
   40 CONTINUE
      WRITE (*, 100) (U(I), I = 1, N, 5)
  100 FORMAT (1X, 5F10.4)
      END
