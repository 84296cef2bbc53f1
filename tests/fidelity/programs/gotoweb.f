C     GOTO WEBS: FORWARD BRANCHES, IF LOOPS WITH TOP AND BOTTOM TESTS,
C     COMPUTED GOTOS, LOOPS LEFT AND RESTARTED BY GOTO, DO WHILE LOOPS
C     WHOSE BOUND IS READ INSIDE THE BODY, IF CHAINS AND MERGED IFS.
      PROGRAM GOTOWB
      INTEGER I, J, K, N, M, ISUM, NS(4)
      REAL A(20), X, Y
      CHARACTER*8 LINES(3)
      DATA LINES /'3', '5', '7'/
      DATA NS /3, 1, 4, 2/
      N = 10
      DO 5 I = 1, 20
        A(I) = REAL(I) - 6.5
    5 CONTINUE
C     FORWARD BRANCHES, PLAIN AND ELSE FORMS
      ISUM = 0
      DO 20 I = 1, N
        X = A(I)
        Y = X
        IF (X .GT. 0.0) GOTO 10
        Y = -X
   10   CONTINUE
        IF (I .GT. 5) GOTO 12
        ISUM = ISUM + 1
        GOTO 14
   12   ISUM = ISUM + 100
   14   CONTINUE
        WRITE (6, 900) I, X, Y, ISUM
   20 CONTINUE
C     IF LOOP WITH A TOP TEST
      I = 1
   30 IF (I .GT. N) GOTO 40
      A(I) = A(I) * 2.0
      I = I + 1
      GOTO 30
   40 CONTINUE
      WRITE (6, 901) I, A(1), A(N)
C     IF LOOP WITH A BOTTOM TEST
      I = 3
   50 A(I) = A(I) + 1.0
      I = I + 2
      IF (I .LE. 9) GOTO 50
      WRITE (6, 901) I, A(3), A(9)
C     TOP TEST WITH THE COUNTER USED AFTER ITS STEP
      J = 2
      K = 0
   60 IF (J .GE. 14) GOTO 70
      J = J + 3
      K = K + J
      GOTO 60
   70 WRITE (6, 902) J, K
C     LOOP LEFT BY GOTO AND RESTARTED BY GOTO
      M = 0
      K = 0
   75 K = K + 1
      DO 80 I = 1, 10
        M = M + I
        IF (M .GT. 20) GOTO 85
   80 CONTINUE
   85 IF (K .LT. 3) GOTO 75
      WRITE (6, 902) M, K
C     COMPUTED GOTO
      DO 99 I = 1, 4
        GOTO (91, 92, 93), NS(I)
        WRITE (6, 903) 'DEFAULT', I
        GOTO 99
   91   WRITE (6, 903) 'ONE', I
        GOTO 99
   92   WRITE (6, 903) 'TWO', I
        GOTO 99
   93   WRITE (6, 903) 'THREE', I
   99 CONTINUE
C     DO WHILE WHOSE BOUND IS READ INSIDE THE BODY
      I = 1
      M = 2
      DO WHILE (I .LE. M)
        READ (LINES(I), '(I8)') M
        I = I + 1
      END DO
      WRITE (6, 902) I, M
C     DO WHILE OF THE SOURCE WITH A FIXED BOUND
      I = 1
      K = 0
      DO WHILE (I .LT. 8)
        K = K + I
        I = I + 2
      END DO
      WRITE (6, 902) I, K
      I = 20
      DO WHILE (I .NE. 4)
        I = I - 2
      END DO
      WRITE (6, 902) I, K
C     IF CHAIN AND MERGED IFS
      DO 110 K = 0, 7
        IF (K .EQ. 1) THEN
          M = 10
        ELSE IF (K .EQ. 2) THEN
          M = 20
        ELSE IF (K .GE. 5) THEN
          M = 50
        ELSE
          M = 0
        END IF
        X = REAL(K) - 3.0
        IF (X .GT. 0.0) M = M + 1
        IF (X .GT. 0.0) Y = X
        IF (X .LE. 0.0) Y = -X
        WRITE (6, 902) K, M
        WRITE (6, 904) Y
  110 CONTINUE
  900 FORMAT (1X, I3, 2F8.2, I6)
  901 FORMAT (1X, I3, 2F8.2)
  902 FORMAT (1X, 2I6)
  903 FORMAT (1X, A, I3)
  904 FORMAT (1X, F8.2)
      END
