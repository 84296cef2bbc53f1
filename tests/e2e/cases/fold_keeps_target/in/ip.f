C     -O3 -xR -eC: the unrolled inner product's sum, held in a temporary,
C     is folded into the statements that read it, never into the one that
C     sets it.
      PROGRAM IP
      INTEGER N, I, J, K
      DOUBLE PRECISION A(4,4), B(4,4), C(4,4), S
      N = 4
      DO 10 J = 1, 4
      DO 10 I = 1, 4
         A(I,J) = I + 2*J
         B(I,J) = 3*I - J
   10 CONTINUE
      DO 30 I = 1, N
         DO 30 J = 1, N
            S = 0.0D0
            DO 20 K = 1, N
               S = S + A(I,K)*B(K,J)
   20       CONTINUE
            C(I,J) = S
   30 CONTINUE
      PRINT *, C
      END
