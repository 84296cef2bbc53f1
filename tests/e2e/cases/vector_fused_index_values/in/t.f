      SUBROUTINE FU(A, B, N, K)
C     Loops fused with the indices read after them (-xoff=D): each index
C     gets its start before the block and its value after its own loop.
      REAL A(N), B(N)
      INTEGER I, J, N, K
      DO 10 I = 1, N
         A(I) = 1.0
   10 CONTINUE
      DO 20 J = 1, N
         B(J) = 2.0
   20 CONTINUE
      K = I + J
      END
