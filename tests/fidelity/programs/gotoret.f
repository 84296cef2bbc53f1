C     GO TOs that lead to a RETURN or the END of a subroutine or
C     function, through CONTINUE statements, and GO TOs closing a part of
C     a block IF whose label follows the END IF: error exits, early
C     returns from loops, NaN and zero-trip loops, alternate returns and
C     ENTRY kept apart.
      PROGRAM GOTORT
      INTEGER INFO, I, N, K
      DOUBLE PRECISION A(6), S, ZERO, QNAN, F1
      EXTERNAL CHK, SCAL, SPLIT, ALTRET, ENTS
      DATA A /4.0D0, 9.0D0, -1.0D0, 16.0D0, 0.0D0, 25.0D0/
      ZERO = 0.0D0
      QNAN = ZERO / ZERO
      DO 10 N = -1, 3
         CALL CHK(N, 2, INFO)
         PRINT *, 'CHK', N, INFO
   10 CONTINUE
      DO 20 N = 0, 6
         CALL SCAL(N, A, S, INFO)
         PRINT *, 'SCAL', N, S, INFO
   20 CONTINUE
      PRINT *, 'F1', F1(2.0D0), F1(-3.0D0), F1(QNAN) .NE. F1(QNAN)
      DO 30 I = -2, 2
         CALL SPLIT(DBLE(I), S, K)
         PRINT *, 'SPLIT', I, S, K
   30 CONTINUE
      CALL SPLIT(QNAN, S, K)
      PRINT *, 'SPLIT NAN', K
      DO 40 I = 0, 3
         CALL ALTRET(I, K, *35)
         PRINT *, 'ALTRET plain', I, K
         GO TO 40
   35    PRINT *, 'ALTRET 1', I, K
   40 CONTINUE
      DO 50 I = 0, 2
         CALL ENTS(I, K)
         PRINT *, 'ENTS', I, K
         CALL ENT2(I, K)
         PRINT *, 'ENT2', I, K
   50 CONTINUE
      END
C     Argument checks as in a library routine: error exits through a
C     labelled RETURN.
      SUBROUTINE CHK(N, M, INFO)
      INTEGER N, M, INFO
      INFO = 0
      IF (N .LT. 0) THEN
         INFO = -1
      ELSE IF (M .LT. N) THEN
         INFO = -2
      END IF
      IF (INFO .NE. 0) GO TO 90
      IF (N .EQ. 0) GO TO 90
      INFO = N * M
   90 CONTINUE
      RETURN
      END
C     An early return from a loop; the loop runs no pass for N = 0; the
C     target label is the END.
      SUBROUTINE SCAL(N, A, S, INFO)
      INTEGER N, INFO, I
      DOUBLE PRECISION A(*), S
      S = 0.0D0
      INFO = 0
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0D0) THEN
            INFO = I
            GO TO 99
         END IF
         S = S + SQRT(A(I))
   10 CONTINUE
      IF (S .GT. 10.0D0) GO TO 99
      S = -S
   99 END
C     A function result set on every path; a NaN argument takes the
C     second branch as the comparison is false.
      DOUBLE PRECISION FUNCTION F1(X)
      DOUBLE PRECISION X
      F1 = 1.0D0
      IF (X .GT. 0.0D0) GO TO 20
      F1 = -1.0D0
      IF (X .LT. -2.0D0) GO TO 20
      F1 = 0.0D0
      GO TO 30
   20 CONTINUE
   30 RETURN
      END
C     Parts of block IFs ending in a GO TO to the statement after the
C     END IF (through the END IF of the enclosing construct).
      SUBROUTINE SPLIT(X, S, K)
      DOUBLE PRECISION X, S
      INTEGER K
      K = 0
      S = 0.0D0
      IF (X .GT. 0.0D0) THEN
         IF (X .GT. 1.0D0) THEN
            S = X * 2.0D0
            K = 2
            GO TO 40
         ELSE IF (X .EQ. 1.0D0) THEN
            S = 1.0D0
            K = 1
            GO TO 40
         ELSE
            S = X
         END IF
      ELSE IF (X .LT. 0.0D0) THEN
         S = -X
         K = -1
         GO TO 40
      ELSE
         K = 9
      END IF
   40 CONTINUE
      S = S + 0.5D0
      END
C     A RETURN with an alternate-return value is not a plain RETURN.
      SUBROUTINE ALTRET(I, K, *)
      INTEGER I, K
      K = I
      IF (I .EQ. 1) GO TO 10
      IF (I .EQ. 2) GO TO 20
      K = K + 100
   10 RETURN 1
   20 RETURN
      END
C     Labels of DO loops and ENTRY are not passed over.
      SUBROUTINE ENTS(I, K)
      INTEGER I, K, J
      K = 0
      DO 10 J = 1, 3
         IF (J .GT. I) GO TO 10
         K = K + J
   10 CONTINUE
      IF (I .EQ. 0) GO TO 20
      K = K * 10
   20 CONTINUE
      ENTRY ENT2(I, K)
      K = K + 1
      END
