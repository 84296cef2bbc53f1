C     -xon=3 -xR -eC: the common subexpression copy of a nest's block
C     rebuilds the array table over the copy (no internal error).
      PROGRAM AR
      INTEGER N, M, I, J
      PARAMETER (N = 6, M = 5)
      REAL A(N,M), B(N,M)
      DO 5 J = 1, M
      DO 5 I = 1, N
         A(I,J) = I + 10*J
         B(I,J) = I - J
    5 CONTINUE
      PRINT *, A, B
      END
