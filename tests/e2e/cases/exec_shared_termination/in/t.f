      SUBROUTINE S(A, N)
      REAL A(N, N)
      DO 10 I = 1, N
      DO 10 J = 1, N
         A(I, J) = 0.0
   10 CONTINUE
      END
