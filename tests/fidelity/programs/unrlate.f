C     Loops that carry a value from one iteration to the next stay
C     sequential; with late unrolling their bodies are repeated.
      PROGRAM UNRLAT
      REAL A(100), B(100), C(100)
      INTEGER I, K, N, M, IP(100)
      N = 37
      M = 6
      DO 5 I = 1, 100
        A(I) = 1.0 / I
        B(I) = 0.5 * I
        C(I) = 0.0
        IP(I) = MOD(I * 7, 13)
    5 CONTINUE
C     A constant count with one assignment, the index dead after.
      DO 10 I = 2, 100
        A(I) = A(I-1) + B(I)
   10 CONTINUE
C     A count known only at run time, two assignments.
      DO 20 I = 2, N
        B(I) = B(I-1) * 0.5 + A(I)
        C(I) = C(I-1) - B(I)
   20 CONTINUE
C     Six iterations: the whole loop repeated.
      DO 30 I = 2, 7
        C(I) = C(I-1) + 2.0 * C(I+1)
   30 CONTINUE
C     The index used after the loop.
      DO 40 K = 3, N, 2
        IP(K) = IP(K-2) + IP(K) + K
   40 CONTINUE
      WRITE (6, 100) A(100), B(N), C(7), IP(N), K
C     Counts of 0, 1, 2, 3 and 5 iterations.
      DO 60 M = 1, 6
        DO 50 I = 2, M
          A(I) = A(I-1) * 0.75 + B(I)
   50   CONTINUE
        WRITE (6, 100) A(1), A(2), A(M)
   60 CONTINUE
  100 FORMAT (3F14.5, 2I8)
      END
