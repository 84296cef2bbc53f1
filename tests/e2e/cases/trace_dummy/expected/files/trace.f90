      SUBROUTINE SUB1(N)
      INTEGER N
       PRINT *, ' SUB1    , Line     3 *  dummy argument  N=', N
      N = N + 1
       PRINT *, ' SUB1    , Line     3 *  N=', N
      END
