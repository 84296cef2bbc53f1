      SUBROUTINE S(A, B, C, D, E, N)
      INTEGER N, I
      REAL A(100), B(100), C(100), D(100), E(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
        C(I) = B(I) * 2.0
        D(I) = A(I) - C(I)
   10 CONTINUE
      DO 20 I = 1, N
        E(I) = A(I) + D(I)
        B(I) = E(I) * 0.5
        C(I) = C(I) + 1.0
   20 CONTINUE
      END
