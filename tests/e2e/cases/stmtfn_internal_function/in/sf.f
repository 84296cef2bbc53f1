      SUBROUTINE S(A, B, R)
      REAL A, B, R, F, X, Y
      F(X, Y) = X + Y
      R = F(A, B)
      END
