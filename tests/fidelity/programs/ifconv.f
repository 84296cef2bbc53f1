      PROGRAM IFCONV
C     Loop bodies with IF blocks, forward branches, ELSE IF chains,
C     nested conditions, invariant conditions and conditions on the
C     loop index: each loop prints what it computed.
      INTEGER I, K, M, N
      REAL X(60), Y(60), Z(60), W(60)
      DO 5 I = 1, 60
         X(I) = REAL(I - 30) * 0.1
         Y(I) = 0.0
         Z(I) = REAL(MOD(I * 7, 13)) - 6.0
         W(I) = 0.0
    5 CONTINUE
C     A block IF with an ELSE part.
      DO 10 I = 1, 60
         IF (X(I) .GE. 1.0) THEN
            Y(I) = X(I)
         ELSE
            Y(I) = -X(I)
         END IF
   10 CONTINUE
      CALL SHOW('ELSE', Y)
C     A forward branch over one statement.
      DO 20 I = 1, 60
         IF (Z(I) .LT. 0.0) GO TO 20
         W(I) = Z(I) * 2.0
   20 CONTINUE
      CALL SHOW('SKIP', W)
C     An ELSE made of two branches.
      DO 30 I = 1, 60
         IF (Z(I) .GT. 2.0) GO TO 27
         Y(I) = Z(I) + 100.0
         GO TO 28
   27    Y(I) = Z(I) - 100.0
   28    W(I) = Y(I) * 0.5
   30 CONTINUE
      CALL SHOW('GOTOELSE', Y)
      CALL SHOW('AFTER', W)
C     An ELSE IF chain.
      DO 40 I = 1, 60
         IF (Z(I) .LT. -3.0) THEN
            Y(I) = 1.0
         ELSE IF (Z(I) .LT. 0.0) THEN
            Y(I) = 2.0
         ELSE IF (Z(I) .LT. 3.0) THEN
            Y(I) = 3.0
         ELSE
            Y(I) = 4.0
         END IF
   40 CONTINUE
      CALL SHOW('ELSEIF', Y)
C     A condition inside a condition.
      DO 50 I = 1, 60
         IF (X(I) .GT. 0.0) THEN
            Y(I) = 10.0
            IF (Z(I) .GT. 0.0) THEN
               Y(I) = 20.0
            ELSE
               W(I) = -1.0
            END IF
            W(I) = W(I) + 1.0
         END IF
   50 CONTINUE
      CALL SHOW('NESTED', Y)
      CALL SHOW('NESTEDW', W)
C     A branch out of the loop: the loop stays.
      DO 60 I = 1, 60
         IF (Z(I) .GT. 5.0) GO TO 61
         Y(I) = Z(I)
   60 CONTINUE
   61 CONTINUE
      CALL SHOW('EXIT', Y)
C     An invariant condition around the whole body; the index is read
C     after the loop.
      DO 75 K = 0, 1
         DO 70 I = 1, 60
            IF (K .GT. 0) THEN
               Y(I) = X(I) + 1.0
            END IF
   70    CONTINUE
         WRITE (6, '(A, 2I4)') ' INDEX', K, I
   75 CONTINUE
      CALL SHOW('INVAR', Y)
C     The same in a single loop.
      K = 0
      DO 77 I = 1, 60
         IF (K .GT. 0) THEN
            Y(I) = X(I) + 2.0
         END IF
   77 CONTINUE
      WRITE (6, '(A, I4)') ' INDEX2', I
      CALL SHOW('INVAR2', Y)
C     An invariant condition inside a condition on the elements.
      K = 2
      DO 80 I = 1, 60
         IF (X(I) .LT. 0.0) THEN
            IF (K .GT. 1) THEN
               Y(I) = -5.0
            END IF
         END IF
   80 CONTINUE
      CALL SHOW('INNERINV', Y)
C     Conditions on the loop index with the bound below, inside and
C     above the range.
      DO 95 M = -3, 70, 25
         DO 90 I = 1, 60
            Y(I) = 0.0
            IF (I .LE. M) Y(I) = X(I)
   90    CONTINUE
         CALL SHOW('INDEXLE', Y)
   95 CONTINUE
      DO 105 M = 0, 61, 20
         DO 100 I = 1, 60
            W(I) = 1.0
            IF (I .EQ. M) W(I) = 5.0
            IF (I .NE. M + 1) W(I) = W(I) + 1.0
  100    CONTINUE
         CALL SHOW('INDEXEQ', W)
  105 CONTINUE
C     A computed GOTO on an invariant selector.
      K = 2
      DO 120 I = 1, 60
         Y(I) = 0.0
         GO TO (118, 119), K
  118    Y(I) = 1.0
  119    W(I) = 3.0
  120 CONTINUE
      CALL SHOW('CGOTO', Y)
C     A scalar set under a condition and read after the loop.
      N = 0
      DO 110 I = 1, 60
         IF (Z(I) .EQ. 0.0) THEN
            N = I
         END IF
  110 CONTINUE
      WRITE (6, '(A, I4)') ' LASTZERO', N
      END
      SUBROUTINE SHOW(T, V)
      CHARACTER*(*) T
      REAL V(60), S
      INTEGER I
      S = 0.0
      DO 10 I = 1, 60
         S = S + V(I) * REAL(I)
   10 CONTINUE
      WRITE (6, '(A, 1X, F12.3, 3F9.3)') T, S, V(1), V(30), V(60)
      END
