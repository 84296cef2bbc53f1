      PROGRAM REDSUM
C     Reductions over loops: sums, products, dot products, extremes,
C     logical reductions and invariant increments, for counts 0 and 6.
      REAL A(80), B(80), X(80)
      DOUBLE PRECISION D
      INTEGER K(80), I, N, M
      DO 5 I = 1, 80
        A(I) = REAL(MOD(I, 7)) - 2.0
        B(I) = REAL(MOD(I, 3)) * 0.5
        X(I) = 1.0
        K(I) = MOD(I * 5, 11) - 4
    5 CONTINUE
      X(3) = 2.0
      X(7) = 0.5
      X(60) = 4.0
      CALL FIXED(A, B, X, K)
      DO 8 M = 0, 6, 6
        N = M
        CALL VAR(A, B, K, N)
    8 CONTINUE
      D = 0.0D0
      DO 9 I = 1, 80
        D = D + A(I)
    9 CONTINUE
      PRINT *, D
      END

      SUBROUTINE FIXED(A, B, X, K)
      REAL A(80), B(80), X(80), S, P, T, Q, AMX, AMN, C, U
      INTEGER K(80), I, J, IMN
      LOGICAL L1, L2
      S = 0.0
      DO 10 I = 1, 80
        S = S + A(I)
   10 CONTINUE
      P = 1.0
      DO 20 I = 1, 80
        P = P * X(I)
   20 CONTINUE
      T = 0.0
      DO 30 I = 1, 80
        T = T + A(I) * B(I)
   30 CONTINUE
      Q = 100.0
      DO 40 I = 1, 80
        Q = Q - A(I)
   40 CONTINUE
      AMX = -50.0
      AMN = 50.0
      DO 50 I = 1, 80
        AMX = MAX(AMX, A(I))
   50 CONTINUE
      DO 55 I = 1, 80
        AMN = MIN(B(I), AMN)
   55 CONTINUE
      L1 = .FALSE.
      L2 = .TRUE.
      DO 60 I = 1, 80
        L1 = L1 .OR. A(I) .GT. 4.0
   60 CONTINUE
      DO 65 I = 1, 80
        L2 = L2 .AND. B(I) .LT. 1.0
   65 CONTINUE
      C = 1.5
      U = 2.0
      DO 70 I = 1, 80
        U = U + C
   70 CONTINUE
      J = 3
      DO 75 I = 1, 80
        J = J + K(I)
   75 CONTINUE
      IMN = 0
      DO 80 I = 1, 80
        IMN = IMN + A(I)
   80 CONTINUE
      P = 8.0
      DO 85 I = 1, 80
        P = P / X(I)
   85 CONTINUE
      PRINT *, S, P, T, Q, AMX, AMN, L1, L2, U, J, IMN
      END

      SUBROUTINE VAR(A, B, K, N)
      REAL A(80), B(80), S, T, W
      INTEGER K(80), N, I, J
      S = 0.0
      DO 10 I = 1, N
        S = S + A(I)
   10 CONTINUE
      T = 0.0
      DO 20 I = 1, N
        T = T + A(I) * B(I)
   20 CONTINUE
      W = 5.0
      DO 30 I = 1, N
        W = W - A(I) * B(I)
   30 CONTINUE
      J = 0
      DO 40 I = 1, N
        J = J + K(I) * 2
   40 CONTINUE
      PRINT *, N, S, T, W, J
      END
