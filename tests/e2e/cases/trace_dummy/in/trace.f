      SUBROUTINE SUB1(N)
      INTEGER N
      N = N + 1
      END
