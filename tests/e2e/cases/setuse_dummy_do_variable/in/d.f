      SUBROUTINE S(N, A)
      REAL A(10)
      DO 10 N = 1, 10
         A(N) = 0.0
   10 CONTINUE
      END
