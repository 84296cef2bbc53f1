C     AUDGOTO: BRANCHES AT THEIR EDGES -- COMPUTED GO TO OUT OF RANGE
C     AND BY AN EXPRESSION, ASSIGNED GO TO IN A LOOP, ARITHMETIC IF OF
C     EACH TYPE WITH SHARED LABELS, ALTERNATE RETURNS CHOSEN BY A
C     VARIABLE, AND A STOP WITH A NUMBER FROM A SUBROUTINE.
      PROGRAM AUDGOT
      INTEGER I, K, LAB, NRET
      REAL X
      DOUBLE PRECISION D
      K = 0
      DO 20 I = -1, 5
         GO TO (11, 12, 13) I
         K = K + 1000
         GO TO 20
   11    K = K + 1
         GO TO 20
   12    K = K + 10
         GO TO 20
   13    K = K + 100
   20 CONTINUE
      PRINT *, 'COMPUTED', K
      K = 0
      DO 30 I = 1, 4
         GO TO (21, 22, 21, 22), 2 * I - I
   21    K = K + I
         GO TO 30
   22    K = K - I
   30 CONTINUE
      PRINT *, 'BY EXPRESSION', K
      K = 0
      DO 40 I = 1, 6
         IF (MOD(I, 2) .EQ. 0) THEN
            ASSIGN 32 TO LAB
         ELSE
            ASSIGN 31 TO LAB
         END IF
         GO TO LAB, (31, 32)
   31    K = K + I
         GO TO 40
   32    K = K * 2
   40 CONTINUE
      PRINT *, 'ASSIGNED', K
      K = 0
      DO 60 I = -2, 2
         IF (I) 51, 51, 52
   51    K = K + 1
         GO TO 60
   52    K = K + 100
   60 CONTINUE
      PRINT *, 'INTEGER IF', K
      X = -1.5
      K = 0
   70 IF (X) 71, 72, 73
   71 K = K + 1
      X = X + 0.5
      GO TO 70
   72 K = K + 10
      X = X + 0.5
      GO TO 70
   73 PRINT *, 'REAL IF', K, X
      D = 1.0D0 / 3.0D0
      IF (D - 0.3333333333D0) 81, 82, 83
   81 PRINT *, 'DOUBLE IF LOW'
      GO TO 84
   82 PRINT *, 'DOUBLE IF EQUAL'
      GO TO 84
   83 PRINT *, 'DOUBLE IF HIGH'
   84 CONTINUE
      DO 90 NRET = 0, 3
         CALL PICK(NRET, *86, *87)
         PRINT *, NRET, 'NORMAL'
         GO TO 90
   86    PRINT *, NRET, 'FIRST'
         GO TO 90
   87    PRINT *, NRET, 'SECOND'
   90 CONTINUE
      CALL NEST(7, K)
      PRINT *, 'NESTED IF', K
      CALL NEST(-3, K)
      PRINT *, 'NESTED IF', K
      CALL NEST(0, K)
      PRINT *, 'NESTED IF', K
      CALL FINISH(3)
      PRINT *, 'NOT REACHED'
      END
      SUBROUTINE PICK(N, *, *)
      INTEGER N
      RETURN N
      END
      SUBROUTINE NEST(N, K)
      INTEGER N, K
      K = 0
      IF (N .GT. 0) THEN
         K = 1
         IF (N .GT. 5) GO TO 10
         K = 2
      ELSE IF (N .LT. 0) THEN
         K = -1
         IF (N .LT. -5) K = -2
      ELSE
         GO TO 20
      END IF
      K = K * 10
      RETURN
   10 K = K + 5
      RETURN
   20 K = 99
      END
      SUBROUTINE FINISH(N)
      INTEGER N
      PRINT *, 'FINISH', N
      IF (N .EQ. 3) STOP 3
      STOP 'WRONG CODE'
      END
