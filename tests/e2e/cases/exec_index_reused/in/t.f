      SUBROUTINE S(N)
      DO 10 I = 1, N
      DO 20 I = 1, N
         X = I
   20 CONTINUE
   10 CONTINUE
      END
