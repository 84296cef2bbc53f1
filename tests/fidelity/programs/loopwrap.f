      PROGRAM LPWRAP
C     Wrap-around scalars, a scalar whose only definition ends the body,
C     and a counter raised under a condition and used as a subscript: the
C     loops keep the values they print.
      INTEGER I, N, IM, IP, K, J
      REAL A(16), B(16), C(16), D(16), T, U, V
      N = 16
      DO 10 I = 1, N
         A(I) = REAL(MOD(I * 5, 7)) - 2.5
         B(I) = REAL(I) * 0.25
         C(I) = 0.0
         D(I) = 0.0
   10 CONTINUE
C     The previous index, dead after the loop.
      IM = N
      DO 20 I = 1, N
         B(I) = A(I) + A(IM)
         IM = I
   20 CONTINUE
      WRITE (6, 100) (B(I), I = 1, N)
C     The previous index, read after the loop.
      IP = 1
      DO 25 I = 2, N
         C(I) = A(IP) * 2.0
         IP = I
   25 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 110) IP
C     A copy of a scalar set later in the body: the previous value.
      U = 1.5
      V = -0.5
      DO 30 I = 1, N
         D(I) = U + B(I)
         U = V
         V = A(I) * 0.5
   30 CONTINUE
      WRITE (6, 100) (D(I), I = 1, N)
C     Only defined at the end of the body, dead after the loop.
      T = 0.25
      DO 40 I = 1, N
         C(I) = B(I) - T
         T = A(I) + 1.0
   40 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
C     Only defined at the end of the body, read after the loop.
      T = 0.75
      DO 45 I = 1, N, 2
         D(I) = T * B(I)
         T = A(I)
   45 CONTINUE
      WRITE (6, 100) (D(I), I = 1, N), T
C     A short loop of three iterations.
      T = 2.0
      DO 47 I = 1, 3
         C(I) = T
         T = B(I)
   47 CONTINUE
      WRITE (6, 100) (C(I), I = 1, 3)
C     Counters raised under a condition, used as subscripts: packing,
C     then unpacking.
      K = 0
      DO 50 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            C(K) = A(I) + B(I)
         END IF
   50 CONTINUE
      WRITE (6, 110) K
      WRITE (6, 100) (C(I), I = 1, K)
      J = 0
      DO 60 I = 1, N
         IF (B(I) .GT. 1.0) THEN
            J = J + 1
            D(I) = C(J)
         END IF
   60 CONTINUE
      WRITE (6, 110) J
      WRITE (6, 100) (D(I), I = 1, N)
  100 FORMAT (8F9.4)
  110 FORMAT (I6)
      END
