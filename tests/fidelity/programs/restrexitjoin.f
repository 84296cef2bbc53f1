C     Jumps out of DO loops to a label that does not directly follow the
C     loop, but that leaving the loop reaches: through the ELSE part of the
C     block IF around the loop, or through a GO TO to the same label right
C     after the END DO. An error exit whose block IF takes the rest as its
C     ELSE part, a search loop's exit label with it.
      PROGRAM PEXJ
      INTEGER N, K, M
      REAL A(8)
      DO 10 K = 1, 8
         A(K) = REAL(MOD(K * 5, 7)) - 2.5
   10 CONTINUE
      DO 20 N = 0, 8
         CALL FIND(A, N, M, 1)
         WRITE (*, '(2I4)') N, M
         CALL FIND(A, N, M, 2)
         WRITE (*, '(2I4)') N, M
         CALL SWEEP(A, N, M)
         WRITE (*, '(2I4)') N, M
         CALL HOP(A, N, M)
         WRITE (*, '(2I6)') N, M
         CALL ERRX(A, N - 2, M)
         WRITE (*, '(2I6)') N, M
   20 CONTINUE
      END
      SUBROUTINE FIND(A, N, M, MODE)
      INTEGER N, M, MODE, I
      REAL A(*)
      M = -1
      IF (MODE .EQ. 1) THEN
         DO 30 I = 1, N
            IF (A(I) .LT. -1.0) GO TO 50
            M = I
   30    CONTINUE
      ELSE
         DO 40 I = N, 1, -1
            IF (A(I) .GT. 2.0) GO TO 50
            M = I
   40    CONTINUE
      END IF
   50 CONTINUE
      M = M * 10
      RETURN
      END
      SUBROUTINE SWEEP(A, N, M)
      INTEGER N, M, L, I
      REAL A(*)
      M = 0
      L = 1
   60 CONTINUE
      IF (L .GT. N) GO TO 90
      DO 70 I = L, N
         IF (A(I) .GT. 3.0) GO TO 80
   70 CONTINUE
      M = M + 100
      GO TO 90
   80 CONTINUE
      M = M + I
      L = I + 1
      IF (M .GT. 9) GO TO 90
      GO TO 60
   90 CONTINUE
      RETURN
      END
      SUBROUTINE HOP(A, N, M)
      INTEGER N, M, L, I
      REAL A(*)
      M = 0
      L = 1
      IF (N .EQ. 3) GO TO 140
  100 CONTINUE
      DO 110 I = L, N
         IF (A(I) .LT. -2.0) GO TO 150
         M = M + 1
  110 CONTINUE
      L = L * 2
      IF (L .LE. N) GO TO 100
      GO TO 150
  140 CONTINUE
      M = M + 1000
  150 CONTINUE
      M = M + 10000
      RETURN
      END
      SUBROUTINE ERRX(A, N, M)
      INTEGER N, M, K
      REAL A(*), Y
      Y = 0.0
      IF (N .LT. 0) THEN
         M = -1
         GO TO 40
      END IF
      DO 5 K = 1, N
         IF (A(K) .GT. 1.0) GO TO 10
    5 CONTINUE
      M = 0
      RETURN
   10 CONTINUE
      Y = A(K)
      M = K
   40 M = M + INT(Y * 10.0)
      RETURN
      END
