C     STATEMENTS COPIED INTO FREE FORM: BLANKS THAT FIXED FORM IGNORES
C     INSIDE A KEYWORD, A NAME OR A NUMBER, AND AN END STATEMENT WHOSE
C     LABEL A BRANCH STILL NAMES.
      PROGRAM YDCOPY
      INTEGER ICON, IC2(3), K, N, IA(10)
      DIM EN SION IB(10)
      REAL TOTAL
      LOGICAL L1
      DATA ICON / 3 2 7 /, TOTAL / 1 2.5 /
      N = 0
      DO 10 K = 1, 3
      IC2(K) = ICON + K
   10 CONTINUE
      DO 20 K = 1, 10
      IA(K) = K - 5
      IB(K) = 2 * K
   20 CONTINUE
      L1 = .FALSE.
      DO 25 K = 1, 10
      L1 = L1 .OR. IA(K) .GT. 3
   25 CONTINUE
      PRINT *, L1, IC2, ICON, TOTAL, IB(1 0)
      CALL S1(IA, 10)
      CALL S2(IA, 10, 2)
      CALL S2(IA, 10, 1)
      CALL S3(IA, 10)
      END
      SUBROUTINE S1(IA, N)
      INTEGER N, IA(N), K
      IF (N .LT. 5) GO TO 30
      DO 10 K = 1, N
      IA(K) = IA(K) + 1
   10 CONTINUE
      PRINT *, IA
   30 END
      SUBROUTINE S2(IA, N, M)
      INTEGER N, IA(N), M
      GO TO (10, 30), M
   10 PRINT *, 'ONE', IA(N)
   30 END
      SUBROUTINE S3(IA, N)
      INTEGER N, IA(N), K
      K = 0
   20 K = K + 1
      IF (K .GT. N) GO TO 30
      IF (IA(K) .LT. 2) GO TO 20
      PRINT *, K
   30 END
