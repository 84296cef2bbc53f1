C     AUDEXPR: EXPRESSIONS WHOSE MEANING HANGS ON ORDER -- .EQV. AND
C     .NEQV., PRECEDENCE OF THE LOGICAL OPERATORS, PARENTHESES THAT FIX
C     THE ORDER OF REAL ARITHMETIC, INTEGER DIVISION, POWERS, UNARY
C     MINUS, MIXED MODES, DOUBLE COMPLEX VALUES AND CHARACTER ORDER.
      PROGRAM AUDEXP
      LOGICAL T, F, L(8)
      INTEGER I, J, K, M
      REAL A, B, C, X, Y
      DOUBLE PRECISION D, E
      COMPLEX Z, W
      CHARACTER*3 S1
      CHARACTER*5 S2
      T = .TRUE.
      F = .FALSE.
      L(1) = T .EQV. F
      L(2) = T .NEQV. F
      L(3) = F .EQV. F .EQV. T
      L(4) = .NOT. T .OR. F .AND. T
      L(5) = .NOT. (T .OR. F) .AND. T
      L(6) = T .OR. F .EQV. F
      L(7) = T .AND. .NOT. F .NEQV. T .OR. F
      L(8) = (1 .LT. 2) .EQV. (2.0 .GE. 3.0)
      PRINT *, 'LOGICAL', L
      A = 1.0E30
      B = 1.0E30
      C = 1.0E-30
      X = A * (B * C)
      Y = (A * B) * C
      PRINT *, 'PRODUCTS', X, Y
      A = 1.0E8
      B = -1.0E8
      C = 1.0
      X = A + (B + C)
      Y = (A + B) + C
      PRINT *, 'SUMS', X, Y
      X = C + (A + B)
      Y = C - (A - 1.0E8)
      PRINT *, 'SUMS AGAIN', X, Y
      A = 3.0
      B = 7.0
      X = A / (B * A)
      Y = A / B * A
      PRINT *, 'QUOTIENTS', X, Y
      I = 7
      J = 2
      K = 3
      PRINT *, 'INTEGER DIV', I / J * K, I / (J * K), I * K / J,
     &         -I / J, (-I) / J, MOD(-I, J)
      PRINT *, 'POWERS', 2 ** 3 ** 2, (2 ** 3) ** 2, -2 ** 2,
     &         2.0 ** (-1), 2 ** (-1), (-2) ** 3
      X = 2.0
      PRINT *, 'UNARY', -X ** 2, X * (-X), X - (-X), -(-X)
      M = 5
      X = M / 2 * 2.0
      Y = M / 2.0 * 2
      PRINT *, 'MIXED', X, Y, M / 2 + 0.5, 1 / 3 * 3.0
      D = 1.0D0 / 3.0D0
      E = 1.0 / 3.0
      PRINT 100, D, E, D - E, 1.0D-1, 0.1
  100 FORMAT (1X, 'DOUBLE', 3D24.16 / 1X, 2D24.16)
      Z = (1.0, 2.0)
      W = (3.0, -1.0)
      PRINT 110, Z * W, Z / W, Z ** 2, CONJG(Z) + W, -Z
  110 FORMAT (1X, 'COMPLEX', 10F8.3)
      PRINT 120, DCMPLX(1.5D0, -2.5D0) * 2.0D0, DCMPLX(D)
  120 FORMAT (1X, 'DCMPLX', 4F20.15)
      S1 = 'AB'
      S2 = 'AB   '
      PRINT *, 'CHARS', S1 .EQ. S2, S1 .LT. 'AB!', 'ABC' // S1(1:1),
     &         LLT(S1, 'AB!'), S2(3:) .EQ. ' '
      END
