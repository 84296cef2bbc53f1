C     SUMS OVER AN INNER LOOP THAT BELONG TO ONE TRIP OF THE OUTER LOOP:
C     MASKED AND UNMASKED, THE ACCUMULATOR SET IN THE OUTER LOOP OR
C     CARRIED OVER THE WHOLE NEST, GAUSS-SEIDEL AND JACOBI SWEEPS (THE
C     OUTER LOOP A DO LOOP OR AN IF LOOP), FOR N = 0, 1 AND SEVERAL.
      PROGRAM XRNSUM
      INTEGER NS(3), K
      DATA NS /0, 1, 6/
      DO 10 K = 1, 3
         CALL SWEEPS(NS(K))
   10 CONTINUE
      END
      SUBROUTINE SWEEPS(N)
      INTEGER N, I, J, IT
      DOUBLE PRECISION A(8,8), B(8), X(8), Y(8), Z(8), S, T
      REAL R(8,8), RS(8), Q
      INTEGER NC(8), M
      WRITE (6, 100) N
      S = -1.0D0
      T = -2.0D0
      Q = -3.0
      M = -4
      DO 2 I = 1, 8
         B(I) = DBLE(I)
         X(I) = 0.0D0
         Y(I) = 0.0D0
         Z(I) = 0.0D0
         RS(I) = 0.0
         NC(I) = 0
         DO 1 J = 1, 8
            A(I,J) = DBLE(MOD(I + 2*J, 5) - 2) * 0.25D0
            R(I,J) = REAL(MOD(3*I + J, 7) - 3) * 0.5
    1    CONTINUE
         A(I,I) = 4.0D0
    2 CONTINUE
C     GAUSS-SEIDEL: THE MASKED SUM OF EACH ROW USES THE NEW X
      DO 30 IT = 1, 3
         DO 25 I = 1, N
            S = B(I)
            DO 20 J = 1, N
               IF (J .NE. I) S = S - A(I,J) * X(J)
   20       CONTINUE
            X(I) = S / A(I,I)
   25    CONTINUE
   30 CONTINUE
      WRITE (6, 110) 'SEIDEL', S, (X(I), I = 1, N)
C     JACOBI: THE NEW VALUES GO TO Y, THE OLD ONES STAY IN X
      DO 50 IT = 1, 2
         DO 45 I = 1, N
            S = B(I)
            DO 40 J = 1, N
               IF (J .NE. I) S = S - A(I,J) * X(J)
   40       CONTINUE
            Y(I) = S / A(I,I)
   45    CONTINUE
         DO 47 I = 1, N
            X(I) = Y(I)
   47    CONTINUE
   50 CONTINUE
      WRITE (6, 110) 'JACOBI', S, (Y(I), I = 1, N)
C     THE SAME SWEEP WITH THE OUTER LOOP MADE OF IF AND GO TO
      IF (N .LT. 1) GO TO 65
      I = 0
   60 I = I + 1
      S = B(I)
      DO 62 J = 1, N
         IF (J .NE. I) S = S - A(I,J) * Y(J)
   62 CONTINUE
      Y(I) = S / A(I,I)
      IF (I .LT. N) GO TO 60
   65 WRITE (6, 110) 'IFLOOP', S, (Y(I), I = 1, N)
C     UNMASKED ROW SUMS, THE SUM SET TO ZERO IN THE OUTER LOOP, WITH A
C     TOTAL OVER THE WHOLE NEST BESIDE THEM
      T = 0.0D0
      DO 75 I = 1, N
         S = 0.0D0
         DO 70 J = 1, N
            S = S + A(I,J) * B(J)
            T = T + A(J,I)
   70    CONTINUE
         Z(I) = S
   75 CONTINUE
      WRITE (6, 110) 'ROWSUM', T, (Z(I), I = 1, N)
C     MASKED SUMS AND COUNTS PER ROW, THE SUM STARTED FROM A ROW VALUE
      DO 85 I = 1, N
         Q = RS(I) + 1.0
         M = 0
         DO 80 J = 1, N
            IF (R(I,J) .GT. 0.0) THEN
               Q = Q + R(I,J)
               M = M + 1
            END IF
   80    CONTINUE
         RS(I) = Q
         NC(I) = M
   85 CONTINUE
      WRITE (6, 120) Q, M, (RS(I), NC(I), I = 1, N)
C     A MASKED SUM OVER THE COLUMNS BELOW THE DIAGONAL, ADDED UP OVER
C     THE WHOLE NEST, AND A MASKED MAXIMUM PER ROW
      T = 0.5D0
      DO 95 I = 1, N
         S = -100.0D0
         DO 90 J = 1, N
            IF (J .LT. I) T = T + A(I,J) * X(J)
            IF (J .NE. I) S = MAX(S, A(I,J))
   90    CONTINUE
         Z(I) = S
   95 CONTINUE
      WRITE (6, 110) 'LOWER ', T, (Z(I), I = 1, N)
  100 FORMAT (1X, 'N =', I3)
  110 FORMAT (1X, A6, F14.8 / (1X, 4F14.8))
  120 FORMAT (1X, 'MASKED', F10.4, I4 / (1X, 3(F10.4, I4)))
      END
