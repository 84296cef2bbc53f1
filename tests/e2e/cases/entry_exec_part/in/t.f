      SUBROUTINE S(A, N)
      INTEGER N, M
      REAL A(N), B
      A(1) = 1.0
      RETURN
C     A second way in.
      ENTRY T(B, M)
      PRINT *, B, M
      END
      FUNCTION F(X)
      REAL X, G, Y
      F = X + 1.0
      RETURN
      ENTRY G(Y)
      G = Y * 2.0
      END
