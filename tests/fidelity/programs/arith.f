C     ARITH: INTEGER, REAL, DOUBLE PRECISION AND COMPLEX ARITHMETIC,
C     MIXED MODES, EXPONENTIATION, INTEGER DIVISION AND THE CONVERSIONS
C     BETWEEN THEM.
      PROGRAM ARITH
      INTEGER I, J, K
      REAL X, Y
      DOUBLE PRECISION D, E, F
      COMPLEX Z, W, V
      I = 17
      J = 5
      PRINT *, 'INT', I / J, MOD(I, J), -I / J, MOD(-I, J), I ** 2
      PRINT *, 'POWERS', 2 ** 10, (-2) ** 3, 2 ** (-1), 3 ** 0
      X = 7.0
      Y = 2.0
      WRITE (6, 100) X / Y, X ** 0.5, X ** 2, I / J * X, X * I / J
      D = 1.0D0 / 3.0D0
      E = 2.0D0 ** 0.5D0
      F = D * 3.0D0 - 1.0D0
      WRITE (6, 110) D, E, E * E, F
      D = X / 3.0
      WRITE (6, 110) D, DBLE(X) / 3.0D0, SNGL(E), DPROD(X, Y)
      E = 1.0D0
      DO 10 K = 1, 20
         E = E + 1.0D0 / DBLE(K) ** 2
   10 CONTINUE
      WRITE (6, 110) E, SQRT(6.0D0 * (E - 1.0D0))
      Z = (3.0, 4.0)
      W = (1.0, -2.0)
      V = Z * W + Z / W - Z ** 2
      WRITE (6, 120) V, ABS(Z), REAL(W), AIMAG(W)
      V = CONJG(Z) * 2 + X
      WRITE (6, 120) V, CABS(V - Z), REAL(V) * 0.5, AIMAG(V) ** 2
      V = CMPLX(X, Y) * (0.0, 1.0)
      WRITE (6, 120) V, REAL(SQRT(Z)), AIMAG(SQRT(Z)), REAL(EXP(W))
      I = INT(-3.7)
      J = NINT(-3.5)
      K = INT(D * 100.0D0)
      PRINT *, 'CONVERT', I, J, K, IFIX(2.9), IDINT(-2.9D0)
      X = REAL(I) + FLOAT(J) * 0.5
      PRINT *, 'MIXED', NINT(X * 10.0), AINT(-2.7), ANINT(2.5),
     &         SIGN(3, -1)
      PRINT *, 'DIM', DIM(5, 3), DIM(3, 5), IDIM(9, 4), ABS(-7)
      CALL HORNER
  100 FORMAT (1X, 'REAL', 5F10.4)
  110 FORMAT (1X, 'DBLE', 4F20.14)
  120 FORMAT (1X, 'CMPLX', 2F9.3, 3F9.4)
      END
C     A POLYNOMIAL IN DOUBLE PRECISION AND IN COMPLEX BY HORNER'S RULE
      SUBROUTINE HORNER
      DOUBLE PRECISION C(5), P, T
      COMPLEX CZ, PZ
      INTEGER I
      DATA C / 1.0D0, -3.0D0, 0.5D0, 2.0D0, -0.25D0 /
      T = 1.5D0
      P = C(5)
      CZ = (0.5, 0.5)
      PZ = CMPLX(REAL(C(5)), 0.0)
      DO 10 I = 4, 1, -1
         P = P * T + C(I)
         PZ = PZ * CZ + REAL(C(I))
   10 CONTINUE
      WRITE (6, 100) P, PZ
  100 FORMAT (1X, 'HORNER', F14.8, 2F12.6)
      END
