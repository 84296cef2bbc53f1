      PROGRAM P
      INTEGER N
      REAL W(N)
      N = 1
      END
      SUBROUTINE S(N)
      INTEGER N
      REAL W(N)
      W(1) = 1.0
      END
