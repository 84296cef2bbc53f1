C     WHERE-LIKE MASKS IN TWO- AND THREE-DEEP NESTS WITH GATHERS THROUGH
C     INDEX VECTORS OF BOTH INDICES.
      PROGRAM WHERNS
      INTEGER N, M, I, J, K, IX(6), JX(5)
      PARAMETER (N = 6, M = 5)
      REAL A(N,M), B(N,M), C(N,M,3), T(N), U(N,M)
      DO 5 J = 1, M
      JX(J) = M + 1 - J
      DO 5 I = 1, N
         A(I,J) = I - 2*J
         B(I,J) = I*J
         U(I,J) = 0.0
         DO 4 K = 1, 3
            C(I,J,K) = I + J + K
    4    CONTINUE
    5 CONTINUE
      DO 6 I = 1, N
         IX(I) = N + 1 - I
    6 CONTINUE
      DO 10 J = 1, M
         DO 8 I = 1, N
            T(I) = A(IX(I),JX(J)) * 2.0
    8    CONTINUE
         DO 9 I = 1, N
            IF (T(I) .GT. 0.0) B(I,J) = T(I) + B(IX(I),J)
    9    CONTINUE
   10 CONTINUE
      PRINT *, B
      DO 20 K = 1, 3
      DO 20 J = 1, M
      DO 20 I = 1, N
         IF (C(I,J,K) .GT. 6.0) THEN
            U(I,J) = U(I,J) + C(IX(I),JX(J),K)
         ELSE
            U(I,J) = U(I,J) - A(I,J)*K
         END IF
   20 CONTINUE
      PRINT *, U
      DO 30 J = 1, M
      DO 30 I = 1, N
         A(I,J) = B(IX(I),JX(J)) + U(I,JX(J)) - T(IX(I))
   30 CONTINUE
      PRINT *, A
      END
