      SUBROUTINE S(N)
      DO 10 I = 1, N, 0
         X = I
   10 CONTINUE
      END
