      SUBROUTINE S(A, B, D, N)
C     U holds V of the pass before: a wrap-around scalar, dead after.
      INTEGER I, N
      REAL A(N), B(N), D(N), U, V
      U = 0.0
      DO 10 I = 1, N
         V = A(I) * 0.5
         D(I) = U + B(I)
         U = V
   10 CONTINUE
      U = 1.0
      V = 2.0
      D(1) = U + V
      END
      SUBROUTINE R(A, B, D, N, U)
C     The same with U read after the loop: no last value.
      INTEGER I, N
      REAL A(N), B(N), D(N), U, V
      DO 10 I = 1, N
         V = A(I) * 0.5
         D(I) = U + B(I)
         U = V
   10 CONTINUE
      END
