      SUBROUTINE SCAL(A, B, C, D, S, T, N)
      INTEGER N, I
      REAL A(N), B(N), C(N), D(N), S, T
      DO 10 I = 1, N
        A(I) = B(I) + S*T
        C(I) = D(I) - S*T
   10 CONTINUE
      END
