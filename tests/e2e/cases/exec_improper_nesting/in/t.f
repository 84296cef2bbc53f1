      SUBROUTINE S(N)
      DO 10 I = 1, N
      DO 20 J = 1, N
         X = I + J
   10 CONTINUE
   20 CONTINUE
      END
