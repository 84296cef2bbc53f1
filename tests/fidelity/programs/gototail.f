C     Error exits that jump to a short labelled tail of assignments and
C     RETURN: in loops, from IF-GOTOs, with NaN tests, zero-trip loops,
C     a named constant, a negated constant, a function result, a tail
C     that reads what it assigned, a tail reached by falling through, and
C     ENTRY kept apart.
      PROGRAM GOTOTL
      INTEGER INFO, I, N, K, IF1
      DOUBLE PRECISION A(6), S, ZERO, QNAN, F2
      EXTERNAL POTF, FIND, RDBACK, ENTS, F2, IF1, LASTNZ
      DATA A /4.0D0, 9.0D0, -1.0D0, 16.0D0, 0.0D0, 25.0D0/
      ZERO = 0.0D0
      QNAN = ZERO / ZERO
      DO 10 N = 0, 6
         CALL POTF(N, A, S, INFO)
         PRINT *, 'POTF', N, S, INFO
   10 CONTINUE
      A(2) = QNAN
      DO 15 N = 0, 3
         CALL POTF(N, A, S, INFO)
         PRINT *, 'POTF NAN', N, INFO
   15 CONTINUE
      A(2) = 9.0D0
      DO 20 N = -1, 4
         CALL FIND(N, A, 16.0D0, K, INFO)
         PRINT *, 'FIND', N, K, INFO
         CALL FIND(N, A, QNAN, K, INFO)
         PRINT *, 'FIND NAN', N, K, INFO
   20 CONTINUE
      DO 30 I = -2, 2
         PRINT *, 'F2', I, F2(DBLE(I)), IF1(I)
   30 CONTINUE
      PRINT *, 'F2 NAN', F2(QNAN) .NE. F2(QNAN)
      DO 40 I = 0, 3
         CALL RDBACK(I, K, N)
         PRINT *, 'RDBACK', I, K, N
   40 CONTINUE
      DO 45 N = 0, 6
         CALL LASTNZ(N, A, K)
         PRINT *, 'LASTNZ', N, K
   45 CONTINUE
      DO 50 I = 0, 2
         CALL ENTS(I, K)
         PRINT *, 'ENTS', I, K
         CALL ENT2(I, K)
         PRINT *, 'ENT2', I, K
   50 CONTINUE
      END
C     Factorisation-style checks: the exit leaves a loop with the failing
C     index; a NaN pivot fails; N = 0 runs no pass and falls through.
      SUBROUTINE POTF(N, A, S, INFO)
      INTEGER N, INFO, J
      DOUBLE PRECISION A(*), S, AJJ
      INFO = 0
      S = 0.0D0
      IF (N .LT. 0) GO TO 80
      DO 10 J = 1, N
         AJJ = A(J)
         IF (AJJ .LE. 0.0D0 .OR. AJJ .NE. AJJ) THEN
            S = -S
            GO TO 30
         END IF
         S = S + SQRT(AJJ)
   10 CONTINUE
      GO TO 40
   30 CONTINUE
      INFO = J
   40 CONTINUE
      RETURN
   80 INFO = -1
      S = -1.0D0
      END
C     Two-assignment tails: a variable and a negated constant, a named
C     constant; the index of a loop that may not run.
      SUBROUTINE FIND(N, A, X, K, INFO)
      INTEGER N, K, INFO, I, NOTFND
      PARAMETER (NOTFND = 99)
      DOUBLE PRECISION A(*), X
      K = 0
      INFO = 0
      IF (N .LT. 0) GO TO 70
      DO 10 I = 1, N
         IF (X .NE. X) GO TO 60
         IF (A(I) .EQ. X) GO TO 50
   10 CONTINUE
      INFO = NOTFND
      RETURN
   50 K = I
      INFO = 0
      RETURN
   60 K = -1
      INFO = NOTFND
      RETURN
   70 INFO = -1
      K = N
      END
C     Function results set by the tail.
      DOUBLE PRECISION FUNCTION F2(X)
      DOUBLE PRECISION X, Y
      Y = X * X
      IF (.NOT. (X .GE. 0.0D0)) GO TO 20
      IF (X .EQ. 0.0D0) GO TO 30
      F2 = SQRT(Y) + 1.0D0
      RETURN
   20 F2 = -1.0D0
      RETURN
   30 F2 = Y
      END
      INTEGER FUNCTION IF1(I)
      INTEGER I
      IF1 = 0
      IF (I .LT. 0) GO TO 10
      IF1 = I + 1
      RETURN
   10 IF1 = -7
      END
C     A tail whose second assignment reads the first one's variable: it
C     stays a jump.  The tail is also reached by falling through.
      SUBROUTINE RDBACK(I, K, N)
      INTEGER I, K, N
      K = 5
      N = 0
      IF (I .EQ. 1) GO TO 20
      IF (I .EQ. 2) GO TO 30
      K = I * 3
   20 N = I
      K = N
      RETURN
   30 N = 4
      K = -2
      END
C     ENTRY in the unit: its tails stay jumps.
      SUBROUTINE ENTS(I, K)
      INTEGER I, K
      K = 0
      IF (I .GT. 1) GO TO 20
      K = I + 10
      RETURN
      ENTRY ENT2(I, K)
      K = 1
      IF (I .EQ. 0) GO TO 20
      K = K + I
      RETURN
   20 K = -3
      END
C     A tail that sets the index of the loop the jump leaves: it stays a
C     jump.
      SUBROUTINE LASTNZ(N, A, K)
      INTEGER N, K
      DOUBLE PRECISION A(*)
      DO 10 K = 1, N
         IF (A(K) .EQ. 0.0D0) GO TO 20
   10 CONTINUE
      RETURN
   20 K = 0
      END
