      SUBROUTINE SCALE(V, N, F, M)
      INTEGER N, M
      REAL V(N), F
      M = N
      V(1) = F
      END
