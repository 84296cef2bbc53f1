      SUBROUTINE S(A, B, D, N)
C     U holds V of the pass before: U and V share one temporary whose
C     first element holds U as the loop starts.
      INTEGER I, N
      REAL A(N), B(N), D(N), U, V
      U = 0.0
      DO 10 I = 1, N
         V = A(I) * 0.5
         D(I) = U + B(I)
         U = V
   10 CONTINUE
      END
      SUBROUTINE P(A, B, N)
C     IM is the index of the pass before: one pass is peeled.
      INTEGER I, IM, N
      REAL A(N), B(N)
      IM = N
      DO 20 I = 1, N
         B(I) = A(I) + A(IM)
         IM = I
   20 CONTINUE
      END
      SUBROUTINE Q(A, C, N)
C     T would read C(I) before this pass stores it: the loop stays.
      INTEGER I, N
      REAL A(N), C(N), T
      T = 0.0
      DO 30 I = 1, N
         C(I) = A(I) + T
         T = C(I)
   30 CONTINUE
      END
