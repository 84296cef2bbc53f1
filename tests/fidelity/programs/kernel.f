C     KERNEL: NUMERICAL KERNELS IN THE OLD STYLE -- LOOPS MADE OF IF AND
C     GO TO, ARITHMETIC IF TESTS, WORK ARRAYS IN COMMON AND NO BLOCK
C     CONSTRUCTS: BISECTION, GAUSS-SEIDEL, ROMBERG AND A TRIDIAGONAL
C     SOLVER.
      PROGRAM KERNEL
      DOUBLE PRECISION A(20,20), B(20), X(20), ROOT, Q
      DOUBLE PRECISION BISECT, ROMB, FN
      EXTERNAL FN
      INTEGER N, I, J, ITS
      COMMON /DIMS/ N
      N = 8
      ROOT = BISECT(0.0D0, 2.0D0, 1.0D-12, ITS)
      WRITE (6, 100) ROOT, ITS
      Q = ROMB(FN, 0.0D0, 1.0D0, 6)
      WRITE (6, 110) Q
      I = 1
   10 J = 1
   20 A(I,J) = 1.0D0 / DBLE(I + J)
      IF (I .EQ. J) A(I,J) = A(I,J) + 4.0D0
      J = J + 1
      IF (J .LE. N) GO TO 20
      B(I) = DBLE(I)
      X(I) = 0.0D0
      I = I + 1
      IF (I .LE. N) GO TO 10
      CALL GSEID(A, 20, B, X, ITS)
      WRITE (6, 120) ITS, (X(I), I = 1, N)
      CALL TRIDI
  100 FORMAT (1X, 'BISECTION', F18.14, I5)
  110 FORMAT (1X, 'ROMBERG', F18.14)
  120 FORMAT (1X, 'SEIDEL', I4 / (1X, 4F16.12))
      END
C     THE ROOT OF X**3 - 2 BY HALVING
      DOUBLE PRECISION FUNCTION BISECT(XL, XR, TOL, ITS)
      DOUBLE PRECISION XL, XR, TOL, A, B, M, FA, FM
      INTEGER ITS
      A = XL
      B = XR
      FA = A ** 3 - 2.0D0
      ITS = 0
    5 ITS = ITS + 1
      M = 0.5D0 * (A + B)
      FM = M ** 3 - 2.0D0
      IF (FA * FM) 10, 30, 20
   10 B = M
      GO TO 25
   20 A = M
      FA = FM
   25 IF (B - A .GT. TOL .AND. ITS .LT. 200) GO TO 5
   30 BISECT = M
      END
      DOUBLE PRECISION FUNCTION FN(T)
      DOUBLE PRECISION T
      FN = 4.0D0 / (1.0D0 + T * T)
      END
C     ROMBERG TABLE BUILT ROW BY ROW
      DOUBLE PRECISION FUNCTION ROMB(F, A, B, M)
      DOUBLE PRECISION F, A, B, R(10,10), H, S
      INTEGER M, I, J, K, NP
      EXTERNAL F
      H = B - A
      R(1,1) = 0.5D0 * H * (F(A) + F(B))
      NP = 1
      DO 40 I = 2, M
         H = 0.5D0 * H
         S = 0.0D0
         DO 20 K = 1, NP
            S = S + F(A + DBLE(2 * K - 1) * H)
   20    CONTINUE
         NP = 2 * NP
         R(I,1) = 0.5D0 * R(I-1,1) + H * S
         DO 30 J = 2, I
            R(I,J) = R(I,J-1) + (R(I,J-1) - R(I-1,J-1)) /
     &               (4.0D0 ** (J - 1) - 1.0D0)
   30    CONTINUE
   40 CONTINUE
      ROMB = R(M,M)
      END
C     GAUSS-SEIDEL SWEEPS UNTIL THE CHANGE IS SMALL
      SUBROUTINE GSEID(A, LDA, B, X, ITS)
      INTEGER LDA, ITS, N, I, J
      DOUBLE PRECISION A(LDA,*), B(*), X(*), S, DX, XNEW
      COMMON /DIMS/ N
      ITS = 0
  100 ITS = ITS + 1
      DX = 0.0D0
      I = 0
  110 I = I + 1
      S = B(I)
      DO 120 J = 1, N
         IF (J .NE. I) S = S - A(I,J) * X(J)
  120 CONTINUE
      XNEW = S / A(I,I)
      DX = MAX(DX, ABS(XNEW - X(I)))
      X(I) = XNEW
      IF (I .LT. N) GO TO 110
      IF (DX .GT. 1.0D-13 .AND. ITS .LT. 500) GO TO 100
      END
C     A TRIDIAGONAL SYSTEM BY ELIMINATION AND BACK SUBSTITUTION
      SUBROUTINE TRIDI
      INTEGER N, I
      PARAMETER (N = 6)
      REAL SUB(N), DIAG(N), SUP(N), R(N), U(N), W
      DO 10 I = 1, N
         SUB(I) = -1.0
         DIAG(I) = 2.0
         SUP(I) = -1.0
         R(I) = 0.0
   10 CONTINUE
      R(1) = 1.0
      R(N) = 1.0
      DO 20 I = 2, N
         W = SUB(I) / DIAG(I-1)
         DIAG(I) = DIAG(I) - W * SUP(I-1)
         R(I) = R(I) - W * R(I-1)
   20 CONTINUE
      U(N) = R(N) / DIAG(N)
      I = N - 1
   30 U(I) = (R(I) - SUP(I) * U(I+1)) / DIAG(I)
      I = I - 1
      IF (I .GE. 1) GO TO 30
      WRITE (6, 130) U
  130 FORMAT (1X, 'TRIDIAGONAL', 6F8.4)
      END
