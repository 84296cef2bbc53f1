      SUBROUTINE MIXED(A, N, K)
      REAL A(N)
      INTEGER I, N, K, L
      DO 10 I = 1, N
         CALL TOUCH(A(I))
   10 CONTINUE
      DO 20 I = 1, N
         GO TO (11, 12, 13, 14, 15), K
   11    A(I) = 1.0
   12    A(I) = 2.0
   13    A(I) = 3.0
   14    A(I) = 4.0
   15    A(I) = 5.0
   20 CONTINUE
      DO 30 I = 1, N
         ASSIGN 25 TO L
   25    A(I) = 0.0
   30 CONTINUE
      DO 40 I = 1, N
         GO TO (31, 32), K
   31    A(I) = 1.0
   32    A(I) = 2.0
   40 CONTINUE
      DO 50 I = 1, N
         IF (A(I) .GT. 0.0) A(I) = -A(I)
   50 CONTINUE
      END
