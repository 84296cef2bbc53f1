C     Matrix products with a scalar factor of another type than the
C     arrays: a fractional REAL factor of an INTEGER product, a DOUBLE
C     PRECISION factor of REAL arrays, an INTEGER factor of REAL arrays.
C     The factor keeps its own type (a REAL 2.5 made INTEGER would be 2).
C     Every product is even, so each order of summation agrees.
      PROGRAM MMFACT
      INTEGER IA(24,24), IB(24,24), IC(24,24), I, J, K, N
      REAL A(24,24), B(24,24), C(24,24), S
      DOUBLE PRECISION D
      S = 2.5
      D = 0.5D0
      N = 3
      DO 10 J = 1, 24
        DO 10 I = 1, 24
          IA(I,J) = 2*MOD(I*J, 5)
          IB(I,J) = MOD(I + 2*J, 4)
          IC(I,J) = MOD(I - J + 24, 3)
          A(I,J) = REAL(IA(I,J))
          B(I,J) = REAL(IB(I,J))
          C(I,J) = REAL(IC(I,J))
   10 CONTINUE
      DO 20 J = 1, 24
        DO 20 I = 1, 24
          DO 20 K = 1, 24
            IC(I,J) = IC(I,J) + IA(I,K)*IB(K,J)*S
   20 CONTINUE
      CALL ISHOW('INTREAL', IC)
      DO 30 J = 1, 24
        DO 30 I = 1, 24
          DO 30 K = 1, 24
            C(I,J) = C(I,J) + D*A(K,I)*B(K,J)
   30 CONTINUE
      CALL RSHOW('REALDBL', C)
      DO 40 J = 1, 24
        DO 40 I = 1, 24
          DO 40 K = 1, 24
            C(I,J) = C(I,J) - A(I,K)*B(K,J)*N
   40 CONTINUE
      CALL RSHOW('REALINT', C)
      END

      SUBROUTINE ISHOW(TAG, IC)
      CHARACTER*(*) TAG
      INTEGER IC(24,24), I, J, M
      M = 0
      DO 10 J = 1, 24
        DO 10 I = 1, 24
          M = MOD(M * 7 + IC(I,J), 100003)
   10 CONTINUE
      WRITE (6, 100) TAG, IC(1,1), IC(24,24), M
  100 FORMAT (1X, A8, 3I10)
      END

      SUBROUTINE RSHOW(TAG, C)
      CHARACTER*(*) TAG
      REAL C(24,24)
      INTEGER I, J, M
      M = 0
      DO 10 J = 1, 24
        DO 10 I = 1, 24
          M = MOD(M * 7 + NINT(C(I,J)), 100003)
   10 CONTINUE
      WRITE (6, 100) TAG, NINT(C(1,1)), NINT(C(24,24)), M
  100 FORMAT (1X, A8, 3I10)
      END
