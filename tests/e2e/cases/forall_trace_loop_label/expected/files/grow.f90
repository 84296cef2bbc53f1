      SUBROUTINE GROW(N, S)
      INTEGER N, S, I
       PRINT *, ' GROW    , Line     3 *  dummy argument  N=', N
       PRINT *, ' GROW    , Line     3 *  dummy argument  S=', S
      S = 1
       PRINT *, ' GROW    , Line     3 *  S=', S
      DO 10 WHILE(S < N)
         S = S*2
          PRINT *, ' GROW    , Line     5 *  S=', S
       PRINT *, ' GROW    , Line     5 *  LABEL', 10
   10 CONTINUE
      DO I = 1, 2
          PRINT *, ' GROW    , Line     7 *  I=', I
         S = S + I
          PRINT *, ' GROW    , Line     8 *  S=', S
      END DO
      END
