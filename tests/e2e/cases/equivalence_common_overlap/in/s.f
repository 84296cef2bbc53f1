      SUBROUTINE S
      COMMON /K/ P, Q, R
      REAL V(3)
      EQUIVALENCE (P, V)
      V(1) = 1.0
      END
