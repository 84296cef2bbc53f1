      SUBROUTINE S(A, B, C, X, I, J, K)
      X = A - (B - C)
      X = A*(B*C)
      K = (I/J)*K
      END
