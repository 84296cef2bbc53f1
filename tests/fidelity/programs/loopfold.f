      PROGRAM LPFOLD
C     Promoted scalars folded into their uses, with the conversions of
C     their assignments; a scalar read after its loop; wrap-around scalars
C     and carried scalars that stay loops.
      INTEGER I, N, M, IM, K
      REAL A(16), B(16), C(16), D(16), T, U, S
      DOUBLE PRECISION DA(16), DT
      N = 16
      DO 10 I = 1, N
         A(I) = REAL(MOD(I * 5, 7)) - 2.5
         B(I) = REAL(I) * 0.25
         DA(I) = DBLE(I) / 8.0D0
   10 CONTINUE
C     Used once: folded.
      DO 20 I = 1, N
         T = A(I) * B(I)
         C(I) = T + 1.0
   20 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
C     An INTEGER from a REAL expression: the truncation stays.
      DO 30 I = 1, N
         M = A(I) * 1.5
         C(I) = M
         D(I) = REAL(M) - A(I)
   30 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 100) (D(I), I = 1, N)
C     A REAL from DOUBLE PRECISION.
      DO 40 I = 1, N
         T = DA(I) * 3.0D0
         C(I) = T * 2.0
   40 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
C     DOUBLE PRECISION from REAL.
      DO 45 I = 1, N
         DT = A(I) + 0.5
         DA(I) = DT / 2.0D0
   45 CONTINUE
      WRITE (6, 100) (REAL(DA(I)), I = 1, N)
C     Read after the loop: its last value is kept.
      DO 50 I = 1, N
         U = A(I) - B(I)
         C(I) = U * U
   50 CONTINUE
      WRITE (6, 100) U, (C(I), I = 1, N)
C     Used several times.
      DO 55 I = 1, N
         T = A(I) + B(I)
         C(I) = T * T + T
   55 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
C     One operand used three times, and seven times.
      DO 56 I = 1, N
         T = A(I)
         C(I) = T * T + T
   56 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      DO 57 I = 1, N
         T = B(I)
         C(I) = T + T * T - T * (T + T) + T * 0.5
   57 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
C     Wrap-around scalars: the previous index.
      IM = N
      DO 60 I = 1, N
         B(I) = A(I) + A(IM)
         IM = I
   60 CONTINUE
      WRITE (6, 100) (B(I), I = 1, N)
      WRITE (6, 110) IM
C     The previous value.
      T = 0.5
      DO 70 I = 1, N
         D(I) = B(I) + T
         T = A(I)
   70 CONTINUE
      WRITE (6, 100) (D(I), I = 1, N)
      WRITE (6, 100) T
C     A carried scalar that is no reduction.
      S = 1.0
      DO 80 I = 1, N
         S = S + A(I)
         S = S * 0.5
   80 CONTINUE
      WRITE (6, 100) S
C     A counter.
      K = 0
      DO 90 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            D(K) = A(I)
         END IF
   90 CONTINUE
      WRITE (6, 110) K
      WRITE (6, 100) (D(I), I = 1, K)
  100 FORMAT (8F9.4)
  110 FORMAT (I6)
      END
