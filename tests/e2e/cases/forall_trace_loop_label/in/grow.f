      SUBROUTINE GROW(N, S)
      INTEGER N, S, I
      S = 1
      DO 10 WHILE (S .LT. N)
         S = S * 2
   10 CONTINUE
      DO 20 I = 1, 2
         S = S + I
   20 CONTINUE
      END
