      SUBROUTINE S(S1, A, B, C, D, E, N, K, Q)
      INTEGER N, K, I
      REAL S1(300), A(100), B(100), C(100), D(100), E(100), Q
      DO 10 I = 1, N
        K = K + 1
        S1(K) = A(I)
   10 CONTINUE
      DO 20 I = 1, N
        K = K + 1
        S1(K) = B(I)
   20 CONTINUE
      DO 30 I = 1, N
        D(I) = A(I) * Q
   30 CONTINUE
      DO 40 I = 1, N
        E(I) = B(I) + Q
   40 CONTINUE
      DO 50 I = 1, N
        K = K + 1
        S1(K) = C(I)
   50 CONTINUE
      END
