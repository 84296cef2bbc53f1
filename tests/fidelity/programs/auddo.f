C     AUDDO: DO LOOPS AT THEIR EDGES -- ZERO TRIPS, THE INDEX AFTER THE
C     LOOP, BOUNDS AND STEPS CHANGED IN THE BODY, SHARED AND EXECUTABLE
C     TERMINAL STATEMENTS, EXITS BY GO TO, AND RECURRENCES THAT MUST
C     STAY SEQUENTIAL.
      PROGRAM AUDDO
      INTEGER I, J, K, N, M, ISTEP, L
      REAL A(12), B(12), C(12)
      N = 0
      K = 0
      DO 10 I = 1, N
         K = K + 1
   10 CONTINUE
      PRINT *, 'ZERO TRIP', K, I
      DO 20 I = 5, 1
         K = K + 1
   20 CONTINUE
      PRINT *, 'EMPTY RANGE', K, I
      DO 30 I = 10, 1, -3
         K = K + I
   30 CONTINUE
      PRINT *, 'DOWN BY 3', K, I
      N = 4
      ISTEP = 1
      K = 0
      DO 40 I = 1, N, ISTEP
         N = N + 1
         ISTEP = ISTEP + 1
         K = K + I
   40 CONTINUE
      PRINT *, 'FIXED COUNT', K, I, N, ISTEP
      K = 0
      DO 50 I = 1, 3
      DO 50 J = 1, 4
         K = K + I * J
   50 CONTINUE
      PRINT *, 'SHARED END', K, I, J
      K = 0
      DO 60 I = 1, 5
   60 K = K + I
      PRINT *, 'EXEC END', K, I
      K = 0
      DO 70 I = 1, 6
   70 IF (MOD(I, 2) .EQ. 0) K = K + I
      PRINT *, 'IF END', K, I
      DO 80 I = 1, 100
         IF (I * I .GT. 50) GO TO 90
   80 CONTINUE
      I = -1
   90 PRINT *, 'LEFT AT', I
      K = 0
      DO 100 I = 1, 10
         IF (MOD(I, 3) .EQ. 0) GO TO 100
         K = K + 1
  100 CONTINUE
      PRINT *, 'SKIPPED', K
      M = 0
      DO 120 I = 1, 4
         DO 110 J = I, 4
            IF (J .EQ. 3) GO TO 120
            M = M + 10 * I + J
  110    CONTINUE
  120 CONTINUE
      PRINT *, 'INNER EXIT', M
      DO 130 I = 1, 12
         A(I) = REAL(I)
         B(I) = REAL(13 - I)
         C(I) = 0.0
  130 CONTINUE
      DO 140 I = 2, 12
         A(I) = A(I - 1) + A(I)
  140 CONTINUE
      DO 150 I = 1, 11
         B(I) = B(I + 1) * 2.0
  150 CONTINUE
      L = 2
      DO 160 I = 3, 12
         C(I) = C(I - L) + 1.0
  160 CONTINUE
      DO 170 I = 1, 12
         C(I) = C(I) + A(I) * B(I)
  170 CONTINUE
      WRITE (6, 900) A
      WRITE (6, 900) B
      WRITE (6, 900) C
      CALL SHIFT(A, 12, -1)
      WRITE (6, 900) A
      CALL SHIFT(A, 12, 2)
      WRITE (6, 900) A
      K = 0
      DO 190 I = 1, 3
         DO 180 J = 1, I
            K = K + 1
  180    CONTINUE
  190 CONTINUE
      PRINT *, 'TRIANGLE', K
  900 FORMAT (1X, 6F10.1 / 1X, 6F10.1)
      END
C     A SHIFT WHOSE DIRECTION IS KNOWN ONLY AT RUN TIME
      SUBROUTINE SHIFT(X, N, K)
      INTEGER N, K, I
      REAL X(N)
      IF (K .GT. 0) THEN
         DO 10 I = N, K + 1, -1
            X(I) = X(I - K)
   10    CONTINUE
      ELSE
         DO 20 I = 1, N + K
            X(I) = X(I - K)
   20    CONTINUE
      END IF
      END
