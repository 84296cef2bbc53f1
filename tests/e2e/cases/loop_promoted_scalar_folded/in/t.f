C     A promoted scalar used once is folded into its use (note 53); an
C     INTEGER scalar from a REAL expression keeps the assignment's INT.
      SUBROUTINE S(A, B, C, N)
      INTEGER N, I
      REAL A(N), B(N), C(N), T
      DO 10 I = 1, N
         T = A(I) * B(I)
         C(I) = T + 1.0
   10 CONTINUE
      END
      SUBROUTINE R(A, C, N)
      INTEGER N, I, M
      REAL A(N), C(N)
      DO 10 I = 1, N
         M = A(I) * 1.5
         C(I) = M
   10 CONTINUE
      END
