      SUBROUTINE PROD(A, B, C, D, N)
      INTEGER N, I
      REAL A(N), B(N), C(N), D(N)
      DO 10 I = 1, N
        A(I) = B(I)*C(I) + 1.0
        D(I) = B(I)*C(I) - 1.0
   10 CONTINUE
      END
      SUBROUTINE SCALED(X, Y, B, C, S, N)
      INTEGER N, I
      REAL X, Y(N), B(N), C(N), S
      DO 20 I = 1, N
        X = S * (B(I) + C(I))
        Y(I) = (B(I) + C(I)) * 2.0
   20 CONTINUE
      END
