C     Loops count as translated only when the output shows them changed:
C     the data-dependent loops below stay as written and are not counted;
C     the listing's per-loop table says what was done to each.
      PROGRAM LC
      REAL A(100), B(100), S
      INTEGER I, M, N
      N = 100
      DO 5 I = 1, N
         B(I) = I
    5 CONTINUE
      A(1) = 0.0
      DO 10 I = 2, N
         A(I) = A(I-1) + B(I)
   10 CONTINUE
      DO 60 M = 1, 4
        DO 50 I = 2, M
          A(I) = A(I-1) * 0.75 + B(I)
   50   CONTINUE
        WRITE (6, 100) A(1), A(2), A(M)
   60 CONTINUE
      DO 30 I = 1, 4
         A(I+1) = A(I) * 2.0
   30 CONTINUE
      S = A(5)
      WRITE (6, 100) S, A(N)
  100 FORMAT (3F14.5)
      END
