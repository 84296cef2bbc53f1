      SUBROUTINE VSTART(A, B, C)
      REAL A(9,7), B(7,8), C(9,8)
      INTEGER I, J, K
      DO 30 J = 1, 8
        DO 10 I = 1, 9
          C(I,J) = 0.0
   10   CONTINUE
        DO 20 I = 1, 9
          DO 20 K = 1, 7
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
   20   CONTINUE
   30 CONTINUE
      END
      SUBROUTINE BATCH(A, B, C)
      REAL A(6,5,9), B(5,6,9), C(6,6,9)
      INTEGER I, J, K, L
      DO 10 L = 2, 9
      DO 10 J = 1, 6
      DO 10 I = 1, 6
      DO 10 K = 1, 5
        C(I,J,L-1) = C(I,J,L-1) + A(I,K,L)*B(K,J,L)
   10 CONTINUE
      END
      SUBROUTINE HOIST(A, X, Y)
      REAL A(8,7), X(7), Y(8), XI
      INTEGER I, K
      DO 20 I = 1, 7
        XI = X(I)
        DO 10 K = 1, 8
          Y(K) = Y(K) + A(K,I)*XI
   10   CONTINUE
   20 CONTINUE
      END
      SUBROUTINE MMN(A, B, C, N)
      INTEGER N, I, J, K
      REAL A(N,N), B(N,N), C(N,N)
      DO 10 J = 1, N
      DO 10 I = 1, N
        C(I,J) = 0.0
        DO 10 K = 1, N
          C(I,J) = C(I,J) + A(I,K)*B(K,J)
   10 CONTINUE
      END
