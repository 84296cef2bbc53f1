C     DOENDS: BRANCHES TO THE TERMINAL STATEMENT OF A DO LOOP FROM AN
C     ARITHMETIC IF, A COMPUTED GOTO AND THE END= OF A READ, AND A
C     GOTO TO A LOOP'S END IN A UNIT THAT USES LABEL 99999.
      PROGRAM DOENDS
      INTEGER N, K, M
      CHARACTER*8 LINES(3)
      DATA LINES /'12', 'XX', '  '/
      K = 0
      DO 1153 N = 1, 6
         IF (N - 3) 1153, 1160, 1153
 1160    K = K + 10*N
 1153 CONTINUE
      PRINT *, 'ARITH', K
      K = 0
      DO 20 N = 1, 5
         GO TO (20, 15, 20), MOD(N, 3) + 1
   15    K = K + N
   20 CONTINUE
      PRINT *, 'COMPUTED', K
      K = 0
      DO 30 N = 1, 3
         READ (LINES(N), '(I8)', ERR=30, END=30) M
         K = K + M
   30 CONTINUE
      PRINT *, 'READ', K
      CALL TOPLAB(5)
      END
      SUBROUTINE TOPLAB(N)
      INTEGER N, I, K
      K = 0
      DO 40 I = 1, N
         IF (I .EQ. 3) GO TO 40
         K = K + I
   40 CONTINUE
      WRITE (*, 99999) K
99999 FORMAT (1X, 'TOP', I5)
      END
