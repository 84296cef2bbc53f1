C     Loops holding IFs whose conditions do not change in the loop.
      PROGRAM UNSWCH
      REAL A(20), B(20,4), S
      INTEGER I, J, N, M, K, L
      LOGICAL FLAG, SWAP
      N = 12
      M = 4
      DO 5 K = 1, 2
        FLAG = K .EQ. 1
        CALL ELSES(A, N, FLAG)
        WRITE (6, 100) (A(I), I = 1, N)
        CALL NOELSE(A, N, K)
        WRITE (6, 100) (A(I), I = 1, N)
        CALL NEST(B, N, M, K)
        WRITE (6, 100) ((B(I,J), I = 1, 3), J = 1, M)
        CALL CHANGD(A, N, K)
        WRITE (6, 100) (A(I), I = 1, N)
        CALL JUMPS(A, N, K, S)
        WRITE (6, 100) (A(I), I = 1, N), S
        CALL ELIFS(A, N, K)
        WRITE (6, 100) (A(I), I = 1, N)
        CALL ENDJMP(A, N, K)
        WRITE (6, 100) (A(I), I = 1, N)
        CALL KNOWN(A, N, K, L)
        WRITE (6, 100) (A(I), I = 1, N)
        WRITE (6, *) L
    5 CONTINUE
      SWAP = .FALSE.
      CALL ELSES(A, 0, SWAP)
      WRITE (6, *) 'EMPTY'
  100 FORMAT (8F8.2)
      END
C     IF with an ELSE branch.
      SUBROUTINE ELSES(A, N, FLAG)
      REAL A(*)
      INTEGER N, I
      LOGICAL FLAG
      DO 10 I = 1, N
        IF (FLAG) THEN
          A(I) = 0.5 * I
        ELSE
          A(I) = 1.0 - I
        END IF
   10 CONTINUE
      END
C     IF without ELSE; the condition compares an integer.
      SUBROUTINE NOELSE(A, N, K)
      REAL A(*)
      INTEGER N, I, K
      DO 20 I = 1, N
        A(I) = I
        IF (K .GT. 1) THEN
          A(I) = A(I) + 100.0
        END IF
   20 CONTINUE
      END
C     A nest whose inner IF is invariant in both loops.
      SUBROUTINE NEST(B, N, M, K)
      REAL B(20,4)
      INTEGER N, M, K, I, J
      DO 30 J = 1, M
        DO 30 I = 1, N
          IF (K .EQ. 2) THEN
            B(I,J) = I + 10 * J
          ELSE
            B(I,J) = I - J
          END IF
   30 CONTINUE
      END
C     The condition's variable changes in the loop: the IF stays.
      SUBROUTINE CHANGD(A, N, K)
      REAL A(*)
      INTEGER N, I, K, KK
      KK = K
      DO 40 I = 1, N
        IF (KK .GT. 5) THEN
          A(I) = -1.0
        ELSE
          A(I) = KK
        END IF
        KK = KK + 1
   40 CONTINUE
      END
C     A labelled GOTO inside the body.
      SUBROUTINE JUMPS(A, N, K, S)
      REAL A(*), S
      INTEGER N, I, K
      S = 0.0
      DO 50 I = 1, N
        IF (K .EQ. 1) THEN
          IF (A(I) .LT. 3.0) GO TO 45
          A(I) = 2.0 * A(I)
   45     S = S + A(I)
        ELSE
          A(I) = A(I) + 1.0
        END IF
   50 CONTINUE
      END
C     An ELSE IF chain and IFs decided by the known condition.
      SUBROUTINE ELIFS(A, N, K)
      REAL A(*)
      INTEGER N, I, K
      DO 60 I = 1, N
        IF (K .GT. 1) THEN
          A(I) = 1.0
        ELSE IF (K .LT. 0) THEN
          A(I) = 2.0
        ELSE
          A(I) = 3.0
        END IF
        IF (K .GT. 0) THEN
          A(I) = A(I) + 0.25
        END IF
        IF (K .LE. 1) A(I) = A(I) * 2.0
   60 CONTINUE
      END
C     A known-true condition makes the assignment before an IF dead.
      SUBROUTINE KNOWN(A, N, K, L)
      REAL A(*)
      INTEGER N, I, K, L
      L = 0
      DO 70 I = 1, N
        IF (K .GE. 2) THEN
          L = L + 1
          A(I) = 7.0
          IF (K .GT. 0) THEN
            A(I) = 9.0
          END IF
        ELSE
          A(I) = 0.0
          IF (K .GE. 2) GO TO 70
          A(I) = 3.0
        END IF
   70 CONTINUE
      END
C     Branches to the loop's own end label in both branches.
      SUBROUTINE ENDJMP(A, N, K)
      REAL A(*)
      INTEGER N, I, K
      DO 80 I = 1, N
        IF (K .EQ. 1) THEN
          IF (A(I) .GT. 4.0) GO TO 80
          A(I) = A(I) + 1.0
        ELSE
          IF (A(I) .LT. 2.0) GO TO 80
          A(I) = A(I) - 1.0
        END IF
   80 CONTINUE
      END
