C     CONTROL: THE CONTROL STATEMENTS THE WRITER KNOWS, ONE UNIT EACH.
      PROGRAM CONTROL
      INTEGER IFACT
      CALL ODDSUM
      CALL BLOCKS
      CALL CGOTO
      CALL AGOTO
      CALL FACT(5, IFACT)
      PRINT *, 'FACT', IFACT
      CALL ALTRET
      CALL WHILE
      CALL REALDO
      STOP
      END
      SUBROUTINE ODDSUM
      INTEGER I, ISUM
      ISUM = 0
      DO 10 I = 1, 10
         IF (MOD(I, 2) .EQ. 0) GO TO 10
         ISUM = ISUM + I
   10 CONTINUE
      PRINT *, 'ODD SUM', ISUM
      END
      SUBROUTINE BLOCKS
      INTEGER I, J, K
      REAL X, Y
      K = 0
      DO 30 I = 1, 3
         DO 20 J = 1, 3
            IF (I .EQ. J) THEN
               K = K + 10
            ELSE IF (I .LT. J) THEN
               K = K + 1
            ELSE
               K = K - 1
            END IF
   20    CONTINUE
   30 CONTINUE
      PRINT *, 'BLOCKS', K
      X = 2.5
      Y = -X
      IF (X .GT. 0.0 .AND. Y .LT. 0.0) PRINT *, 'SIGNS', X, Y
      END
      SUBROUTINE CGOTO
      INTEGER I, N
      N = 0
      DO 50 I = 1, 3
         GO TO (41, 42, 43) I
   41    N = N + 100
         GO TO 49
   42    N = N + 20
         GO TO 49
   43    N = N + 3
   49    CONTINUE
   50 CONTINUE
      PRINT *, 'COMPUTED', N
      END
      SUBROUTINE AGOTO
      INTEGER LAB
      ASSIGN 61 TO LAB
      GO TO LAB, (61, 62)
   61 PRINT *, 'ASSIGNED 61'
      ASSIGN 62 TO LAB
      GO TO LAB
   62 PRINT *, 'ASSIGNED 62'
      END
      SUBROUTINE FACT(N, IF)
      INTEGER N, IF, I
      IF = 1
      DO 10 I = 2, N
         IF = IF * I
   10 CONTINUE
      RETURN
      END
      SUBROUTINE ALTRET
      CALL CHOOSE(2, *70, *80)
      PRINT *, 'NORMAL RETURN'
      RETURN
   70 PRINT *, 'FIRST ALTERNATE'
      RETURN
   80 PRINT *, 'SECOND ALTERNATE'
      END
      SUBROUTINE CHOOSE(K, *, *)
      INTEGER K
      IF (K .EQ. 1) RETURN 1
      IF (K .EQ. 2) RETURN 2
      RETURN
      END
      SUBROUTINE WHILE
      INTEGER I
      LOGICAL DONE
      DONE = .FALSE.
      I = 0
  100 IF (DONE) GO TO 110
      I = I + 1
      DONE = I .GE. 4
      GO TO 100
  110 PRINT *, 'LOOPED', I
      END
      SUBROUTINE REALDO
      REAL X, Y
      X = 0.0
      DO 120 Y = 0.0, 1.0, 0.25
         X = X + Y
  120 CONTINUE
      PRINT *, 'REAL DO', X
      END
