      PROGRAM REDMSK
C     Reductions under a condition: counts, masked sums and the search
C     for an extreme with its position (with equal extremes), for
C     counts 0 and 7.
      REAL A(60)
      INTEGER I, N, M
      DO 5 I = 1, 60
        A(I) = REAL(MOD(I * 7, 13)) - 5.0
    5 CONTINUE
      A(20) = 9.0
      A(41) = 9.0
      CALL FIXED(A)
      DO 8 M = 0, 7, 7
        N = M
        CALL VAR(A, N)
    8 CONTINUE
      END

      SUBROUTINE FIXED(A)
      REAL A(60), S, AMAX, BMAX, AMIN
      INTEGER I, N, IMAX, JMAX, IMIN
      N = 0
      DO 10 I = 1, 60
        IF (A(I) .GT. 0.0) N = N + 1
   10 CONTINUE
      S = 0.5
      DO 20 I = 1, 60
        IF (A(I) .GT. 0.0) S = S + A(I)
   20 CONTINUE
      AMAX = -100.0
      IMAX = 0
      DO 30 I = 1, 60
        IF (A(I) .GT. AMAX) THEN
          AMAX = A(I)
          IMAX = I
        END IF
   30 CONTINUE
      BMAX = -100.0
      JMAX = 0
      DO 40 I = 1, 60
        IF (A(I) .GE. BMAX) THEN
          BMAX = A(I)
          JMAX = I
        END IF
   40 CONTINUE
      AMIN = 100.0
      IMIN = 0
      DO 50 I = 1, 60
        IF (A(I) .LT. AMIN) THEN
          AMIN = A(I)
          IMIN = I
        END IF
   50 CONTINUE
      PRINT *, N, S, AMAX, IMAX, BMAX, JMAX, AMIN, IMIN
      END

      SUBROUTINE VAR(A, N)
      REAL A(60), S, AMAX
      INTEGER I, N, K, IMAX
      K = 0
      DO 10 I = 1, N
        IF (A(I) .LT. 0.0) K = K + 2
   10 CONTINUE
      S = 0.0
      DO 20 I = 1, N
        IF (A(I) .LT. 0.0) S = S + A(I)
   20 CONTINUE
      AMAX = 0.0
      IMAX = -1
      DO 30 I = 1, N
        IF (A(I) .GT. AMAX) THEN
          AMAX = A(I)
          IMAX = I
        END IF
   30 CONTINUE
      PRINT *, N, K, S, AMAX, IMAX
      END
