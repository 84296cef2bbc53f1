C     DO loops whose start, end or increment name the loop's own index:
C     the DO statement reads them before it sets the index.
      PROGRAM OWNBND
      INTEGER I, J, K, N
      REAL A(20), B(20)
      DO 5 K = 1, 20
         A(K) = 0.0
         B(K) = 0.0
    5 CONTINUE
      I = 3
      J = 0
      DO 10 I = I, 5
         J = J + I
   10 CONTINUE
      DO 20 I = 3, I
         J = J + I
   20 CONTINUE
      WRITE (6, 100) I, J
      N = 4
      DO 30 N = 1, N
         A(N) = 2.0 * N
         B(N) = A(N) + 1.0
   30 CONTINUE
      WRITE (6, 100) N, INT(A(1) + A(4) + B(4))
      N = 2
      DO 40 N = N + 1, 3 * N, N
         A(N) = REAL(N)
   40 CONTINUE
      WRITE (6, 100) N, INT(A(3) + A(5) + A(6))
      N = 4
      DO 50 N = 1, N
         B(N) = 3.0
   50 CONTINUE
      WRITE (6, 100) N, INT(B(1) + B(4))
  100 FORMAT (2I6)
      END
