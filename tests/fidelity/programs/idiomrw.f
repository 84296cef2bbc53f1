C     FORTRAN 77 IDIOMS THE TRANSLATOR REWRITES: REAL DO CONTROL
C     VARIABLES, ASSIGN AND ASSIGNED GO TO, ASSIGNED FORMATS,
C     ALTERNATE RETURNS, HOLLERITH AND SLASH RUNS IN FORMATS.
      PROGRAM IDIOMS
      REAL X, D, S
      DOUBLE PRECISION Y
      INTEGER N, K, L, M
      INTEGER*2 IU
C     REAL LOOPS: VALUES IN THE BODY AND AFTER THE LOOP
      N = 0
      S = 0.0
      DO 10 X = 1.0, 2.5, 0.5
        N = N + 1
        S = S + X
   10 CONTINUE
      WRITE (6, 900) N, S, X
      N = 0
      DO 20 X = 0.1, 1.0, 0.1
        N = N + 1
   20 CONTINUE
      WRITE (6, 900) N, S, X
      D = 0.3
      N = 0
      DO 30 X = D, 2.0, D
        N = N + 1
        D = D + 1.0
   30 CONTINUE
      WRITE (6, 900) N, D, X
      N = 0
      DO 40 X = 5.0, 1.0, -1.25
        N = N + 1
   40 CONTINUE
      WRITE (6, 900) N, S, X
      N = 0
      DO 50 X = 2.0, 1.0
        N = N + 1
   50 CONTINUE
      WRITE (6, 900) N, S, X
      N = 0
      DO 60 Y = 0.7D0, 3.3D0, 0.3D0
        N = N + 1
        IF (Y .GT. 2.0D0) GO TO 61
   60 CONTINUE
   61 WRITE (6, 901) N, Y
C     ASSIGN AND ASSIGNED GO TO
      M = 0
      ASSIGN 70 TO K
   65 M = M + 1
      GO TO K, (70, 80)
   70 WRITE (6, 902) 'SEVENTY', M
      ASSIGN 80 TO K
      IF (M .LT. 3) GO TO 65
      GO TO 90
   80 WRITE (6, 902) 'EIGHTY', M
      IF (M .LT. 5) GO TO 65
   90 CONTINUE
C     ASSIGNED FORMATS
      X = 1.5
      ASSIGN 910 TO L
      WRITE (6, L) X
      PRINT L, X
      ASSIGN 911 TO L
      WRITE (6, FMT=L) X
C     ALTERNATE RETURNS
      DO 100 M = 1, 3
        CALL PICK(M, *95, N, *96)
        WRITE (6, 902) 'NORMAL', N
        GO TO 100
   95   WRITE (6, 902) 'FIRST', N
        GO TO 100
   96   WRITE (6, 902) 'SECOND', N
  100 CONTINUE
      CALL SIDE(2, *105)
      WRITE (6, 902) 'NO SIDE', 0
  105 CALL SIDE2(1, *106)
      WRITE (6, 902) 'NO SIDE2', 1
  106 CALL SIDE2(0, *107)
      WRITE (6, 902) 'NO SIDE2', 0
  107 CALL TWO(1, *108)
      WRITE (6, 902) 'NO TWO', 1
  108 CALL TWO2(1, *109)
      WRITE (6, 902) 'NO TWO2', 1
  109 CALL TWO(0, *110)
      WRITE (6, 902) 'NO TWO', 0
  110 CONTINUE
C     HOLLERITH, SLASH RUNS, FORMATS IN CHARACTER CONSTANTS
      WRITE (6, 920)
      WRITE (6, 921) 12, 3.25
      WRITE (6, '(i5,3habc)') 42
      WRITE (6, '(2x,5hit''s!,i3//i2)') 7, 8
      PRINT '(1x,f6.2,2hok)', 2.5
      IU = 6
      WRITE (IU, 902) 'SHORT UNIT', IU
  900 FORMAT (1X, I4, 2F12.6)
  901 FORMAT (1X, I4, F20.15)
  902 FORMAT (1X, A, I4)
  910 FORMAT (' A ', F6.2)
  911 FORMAT (' B ', F8.3)
  920 FORMAT (1X, 5HHELLO, 1X, 6HIT'S A, 2X, 4HTEST)
  921 FORMAT (1X, I5//1X, F8.2,///1X, 4HDONE)
      END
      SUBROUTINE PICK(K, *, N, *)
      INTEGER K, N
      N = 10 * K
      IF (K .EQ. 1) RETURN 1
      IF (K .EQ. 2) RETURN 2
      RETURN
      END
      SUBROUTINE SIDE(K, *)
      INTEGER K
      WRITE (6, '(1X, A, I4)') 'SIDE', K
      RETURN 1
      ENTRY SIDE2(K, *)
      WRITE (6, '(1X, A, I4)') 'SIDE2', K
      IF (K .GT. 0) RETURN 1
      END
      SUBROUTINE TWO(K, *)
      INTEGER K
      WRITE (6, '(1X, A, I4)') 'TWO', K
      GO TO 5
      ENTRY TWO2(K, *)
      WRITE (6, '(1X, A, I4)') 'TWO2', K
    5 IF (K .GT. 0) RETURN 1
      RETURN
      END
