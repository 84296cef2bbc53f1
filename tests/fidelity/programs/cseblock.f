      PROGRAM CSEBLK
C     Repeated operations inside loops that become array blocks.
      INTEGER N, M
      PARAMETER (N = 40, M = 5)
      REAL A(N), B(N), C(N), D(N), E(N), F(N), G(N)
      REAL X, S, T, W(M), V(M), P(N,M), Q(N,M)
      INTEGER I, J, K(N), L(N)
      CHARACTER*4 NAMES(N), TAGS(N)
      COMMON /SHR/ H(N)
      REAL H
      S = 1.5
      T = -0.25
      DO 10 I = 1, N
        B(I) = REAL(I) * 0.5 - 7.0
        C(I) = 3.0 - REAL(I) * 0.25
        H(I) = REAL(MOD(I, 7)) - 2.5
        K(I) = MOD(I * 5, 11)
   10 CONTINUE
      DO 11 J = 1, M
        W(J) = REAL(J)
        V(J) = 2.0 * REAL(J) - 1.0
   11 CONTINUE
C     A product in two statements.
      CALL PROD(A, D, B, C, N)
      CALL SHOW('PROD', A, N)
      CALL SHOW('PROD', D, N)
C     Chains, intrinsic functions, and an invariant scalar repeated.
      DO 20 I = 1, N
        E(I) = (B(I)+C(I))*2.0 + S*T
        F(I) = (B(I)+C(I)) - 1.0 - S*T
        G(I) = SQRT(ABS(B(I)*C(I))) + (B(I)+C(I)) + MAX(B(I), C(I))
        A(I) = ABS(B(I)*C(I)) * MAX(B(I), C(I)) + C(I)*B(I)
   20 CONTINUE
      CALL SHOW('CHAIN', E, N)
      CALL SHOW('CHAIN', F, N)
      CALL SHOW('INTRIN', G, N)
      CALL SHOW('INTRIN', A, N)
C     An assignment between two uses: the second reads the new value.
      DO 30 I = 1, N
        D(I) = B(I) + C(I)
        B(I) = B(I) * 2.0
        E(I) = B(I) + C(I)
        F(I) = B(I) + C(I) + D(I)
   30 CONTINUE
      CALL SHOW('KILL', D, N)
      CALL SHOW('KILL', E, N)
      CALL SHOW('KILL', F, N)
C     A scalar assigned in the loop and read after it.
      X = 0.0
      DO 40 I = 1, N
        X = S * (B(I) + C(I))
        G(I) = (B(I) + C(I)) * 2.0
   40 CONTINUE
      PRINT 900, 'LAST', X
      CALL SHOW('LAST', G, N)
C     Conditional statements: masks and the statements under them.
      DO 50 I = 1, N
        IF (B(I) + C(I) .GT. 0.0) THEN
          A(I) = (B(I) + C(I)) * C(I)
          D(I) = C(I) * (B(I) + C(I)) + 1.0
        ELSE
          A(I) = (B(I) + C(I)) - C(I)
          D(I) = B(I) * C(I)
        END IF
        E(I) = B(I) * C(I) + (B(I) + C(I))
   50 CONTINUE
      CALL SHOW('MASK', A, N)
      CALL SHOW('MASK', D, N)
      CALL SHOW('MASK', E, N)
C     Integer and real operands mixed, integer repeats.
      DO 60 I = 1, N
        L(I) = K(I) * 3 + K(I) * 3 / 2
        A(I) = REAL(K(I) * 3) + B(I) * REAL(K(I))
        D(I) = B(I) * REAL(K(I)) - REAL(K(I) * 3)
   60 CONTINUE
      PRINT 910, 'INT', (L(I), I = 1, N)
      CALL SHOW('MIXED', A, N)
      CALL SHOW('MIXED', D, N)
C     A COMMON array changed by a call between two uses.
      DO 70 I = 1, N
        A(I) = H(I) * B(I)
        E(I) = H(I) * B(I) + 1.0
   70 CONTINUE
      CALL BUMP(N)
      DO 71 I = 1, N
        D(I) = H(I) * B(I)
   71 CONTINUE
      CALL SHOW('COMMON', A, N)
      CALL SHOW('COMMON', E, N)
      CALL SHOW('COMMON', D, N)
C     A nest: the inner loop repeats values of the outer one.
      CALL NEST(P, Q, B, W, V, S, N, M)
      PRINT 900, 'NEST', SUM(P), SUM(Q), P(1,1), Q(N,M)
C     Character values are never shared.
      DO 80 I = 1, N
        NAMES(I) = 'AB' // CHAR(65 + MOD(I, 26))
   80 CONTINUE
      DO 81 I = 1, N
        TAGS(I) = NAMES(I)(1:2) // NAMES(I)(3:3) // 'Z'
        NAMES(I) = NAMES(I)(1:2) // NAMES(I)(3:3) // 'Y'
   81 CONTINUE
      PRINT 920, 'CHAR', TAGS(1), TAGS(N), NAMES(2)
  900 FORMAT (A8, 4F14.4)
  910 FORMAT (A8, 20I4)
  920 FORMAT (A8, 3(1X, A4))
      END

      SUBROUTINE PROD(A, D, B, C, N)
      INTEGER N, I
      REAL A(N), D(N), B(N), C(N)
      DO 10 I = 1, N
        A(I) = B(I)*C(I) + 1.0
        D(I) = B(I)*C(I) - 1.0
   10 CONTINUE
      END

      SUBROUTINE BUMP(N)
      INTEGER N, I
      COMMON /SHR/ H(40)
      REAL H
      DO 10 I = 1, N
        H(I) = H(I) + 1.0
   10 CONTINUE
      END

      SUBROUTINE NEST(P, Q, B, W, V, S, N, M)
      INTEGER N, M, I, J
      REAL P(N,M), Q(N,M), B(N), W(M), V(M), S
      DO 20 J = 1, M
        DO 10 I = 1, N
          P(I,J) = S * (W(J) + V(J)) + B(I) * W(J)
          Q(I,J) = S * (W(J) + V(J)) * B(I) - B(I) * W(J)
   10   CONTINUE
   20 CONTINUE
      END

      SUBROUTINE SHOW(WHAT, A, N)
      CHARACTER*(*) WHAT
      INTEGER N, I
      REAL A(N), S
      S = 0.0
      DO 10 I = 1, N
        S = S + A(I) * REAL(MOD(I, 5) + 1)
   10 CONTINUE
      PRINT 900, WHAT, S, A(1), A(N/2), A(N)
  900 FORMAT (A8, 4F14.4)
      END
