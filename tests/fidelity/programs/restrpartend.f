C     Branches out of a part of a block IF to the label that the end of
C     the construct leads to: error exits inside an ELSE part and inside
C     nested THEN parts, and a block IF ending in a GO TO whose ELSE is
C     the rest of the enclosing part. NaN conditions included.
      PROGRAM PPEND
      INTEGER N, K, INFO, M
      REAL X(4), Z, ZERO
      ZERO = 0.0
      X(1) = 1.5
      X(2) = -2.0
      X(3) = 0.0
      X(4) = ZERO / ZERO
      INFO = 0
      DO 10 N = 0, 4
         DO 20 K = 1, 4
            CALL CHAIN(N, X(K), Z, INFO)
            WRITE (*, '(2I3,F8.2,I4)') N, K, Z, INFO
            CALL SETM(N, X(K), M, INFO)
            WRITE (*, '(2I3,2I4)') N, K, M, INFO
            CALL NEST(N, X(K), M)
            WRITE (*, '(2I3,I6)') N, K, M
   20    CONTINUE
   10 CONTINUE
      END
      SUBROUTINE STEP(N, X, INFO)
      INTEGER N, INFO
      REAL X
      INFO = 0
      IF (X .GT. REAL(N) .OR. X .NE. X) INFO = N
      RETURN
      END
      SUBROUTINE CHAIN(N, X, Z, INFO)
      INTEGER N, INFO
      REAL X, Z
      Z = 0.0
      IF (N .EQ. 0) THEN
         Z = 1.0
      ELSE
         CALL STEP(N, X, INFO)
         IF (INFO .NE. 0) GO TO 70
         Z = X + 1.0
         CALL STEP(N - 1, X, INFO)
         IF (INFO .NE. 0) GO TO 70
         Z = Z * 2.0
         IF (X .GE. 0.0) THEN
            Z = Z + 0.5
            IF (.NOT. (X .LT. 1.0)) GO TO 70
            Z = Z + 0.25
         END IF
         RETURN
      END IF
   70 CONTINUE
      INFO = INFO + 100
      RETURN
      END
      SUBROUTINE SETM(N, X, M, INFO)
      INTEGER N, M, INFO
      REAL X
      M = -1
      IF (N .GT. 1) THEN
         CALL STEP(N, X, INFO)
         IF (INFO .EQ. 0) THEN
            M = N
            GO TO 30
         END IF
         INFO = 0
      ELSE
         M = 4
      END IF
   30 CONTINUE
      INFO = INFO + M
      RETURN
      END
      SUBROUTINE NEST(N, X, M)
      INTEGER N, M
      REAL X
      M = 0
      IF (N .GE. 2) THEN
         IF (X .GT. 0.0) THEN
            M = 1
            IF (X .LT. 1.0 .AND. N .EQ. 3) GO TO 40
            M = 2
         ELSE
            M = 3
            IF (X .EQ. X) GO TO 40
            M = 30
         END IF
      ELSE IF (N .EQ. 1) THEN
         IF (X .LT. 0.0) THEN
            M = 5
            GO TO 40
         ELSE IF (X .GT. 0.0) THEN
            M = 6
            GO TO 40
         END IF
         M = 7
      END IF
   40 CONTINUE
      M = M * 10 + N
      RETURN
      END
