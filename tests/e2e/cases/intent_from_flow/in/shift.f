      SUBROUTINE SHIFT(B, L, D, E, U)
      REAL B(10)
      W = D + 1.0
      B(1) = B(L) * W
      E = W
      END
