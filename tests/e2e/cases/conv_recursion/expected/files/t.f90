      INTEGER FUNCTION F(N)
      F = 1
      IF (N .GT. 1) F = N * F(N - 1)
      END
