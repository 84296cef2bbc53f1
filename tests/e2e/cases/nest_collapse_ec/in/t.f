      SUBROUTINE S(A, B, C)
      INTEGER N, M, I, J
      PARAMETER (N = 100, M = 50)
      REAL A(N,M), B(N,M), C(N,M)
C     Whole columns: one loop over both dimensions.
      DO 10 J = 1, M
      DO 10 I = 1, N
      A(I,J) = B(I,J) + 1.0
   10 CONTINUE
C     Part of each column: no single section holds it.
      DO 20 J = 1, M
      DO 20 I = 1, N - 1
      C(I,J) = B(I,J) * 2.0
   20 CONTINUE
      END
