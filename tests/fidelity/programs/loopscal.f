      PROGRAM LPSCAL
C     Loop bodies with forward branches, block IFs, conditional and
C     promoted scalars, reductions on exactly representable values,
C     scalars read after their loop and wrap-around scalars.
      INTEGER I, N, K, M, IM1
      REAL A(20), B(20), C(20), D(20), S, T, U, W, P
      LOGICAL L
      N = 20
      DO 10 I = 1, N
         A(I) = REAL(MOD(I * 7, 11)) - 5.0
         B(I) = REAL(I) * 0.5
         C(I) = 0.0
         D(I) = 0.0
   10 CONTINUE
C     A forward IF-GOTO over one statement.
      DO 20 I = 1, N
         IF (A(I) .GT. 0.0) GOTO 15
         C(I) = B(I) + 1.0
   15    D(I) = B(I) * 2.0
   20 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 100) (D(I), I = 1, N)
C     A block IF with ELSE, then an unguarded statement.
      DO 30 I = 1, N
         IF (A(I) .GE. 1.0) THEN
            C(I) = A(I) * 2.0
         ELSE
            C(I) = -A(I)
         END IF
         D(I) = C(I) + 0.25
   30 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 100) (D(I), I = 1, N)
C     Two tests to one label, and a test of a variable assigned later.
      T = 1.0
      DO 40 I = 1, N
         IF (T .GT. 3.0) GOTO 35
         IF (A(I) .LT. -2.0) GOTO 35
         C(I) = T
   35    T = B(I)
         D(I) = T + C(I)
   40 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 100) (D(I), I = 1, N)
C     A promoted scalar read after its loop.
      DO 50 I = 1, N
         U = A(I) * B(I)
         C(I) = U + 1.0
   50 CONTINUE
      WRITE (6, 100) U, (C(I), I = 1, N)
C     A scalar assigned under a condition and read after the loop.
      W = -1.0
      DO 60 I = 1, N
         IF (A(I) .GT. 2.0) THEN
            W = B(I)
            C(I) = W
         END IF
   60 CONTINUE
      WRITE (6, 100) W, (C(I), I = 1, N)
C     Reductions, and a carried scalar that is none.
      S = 0.0
      P = 1.0
      DO 70 I = 1, N
         S = S + A(I)
         S = S - B(I)
         P = P * 2.0
         P = P - A(I)
   70 CONTINUE
      WRITE (6, 100) S, P
C     A counter under a condition.
      K = 0
      DO 80 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            C(K) = A(I)
         END IF
   80 CONTINUE
      WRITE (6, 110) K
      WRITE (6, 100) (C(I), I = 1, K)
C     Wrap-around scalars: the previous index and the previous value.
      IM1 = N
      T = 0.0
      DO 90 I = 1, N
         D(I) = B(IM1) + T
         T = A(I)
         IM1 = I
   90 CONTINUE
      WRITE (6, 100) (D(I), I = 1, N)
      WRITE (6, 110) IM1
C     An integer scalar from a real expression.
      L = .FALSE.
      DO 95 I = 1, N
         M = A(I) * 1.5
         C(I) = REAL(M) + 0.5
         IF (M .LT. -5) L = .TRUE.
   95 CONTINUE
      WRITE (6, 100) (C(I), I = 1, N)
      WRITE (6, 120) L, M
  100 FORMAT (8F9.3)
  110 FORMAT (I6)
  120 FORMAT (L3, I6)
      END
