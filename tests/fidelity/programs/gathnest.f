C     GATHERS THROUGH INDEX VECTORS, A MASKED BRANCH AND A TRIANGULAR
C     LOOP IN TWO-DEEP NESTS: TEMPORARIES OF A GATHER THAT DEPEND ON THE
C     OUTER INDEX MUST BE FILLED INSIDE ITS LOOP.
      PROGRAM GATHNS
      INTEGER N, M, I, J, K
      PARAMETER (N = 6, M = 5)
      INTEGER IX(N), JV(N,M)
      REAL A(N,M), B(N,M), C(N), D(N,M), E(N,M)
      DO 5 J = 1, M
      DO 5 I = 1, N
         A(I,J) = I + 10*J
         B(I,J) = I - J
         D(I,J) = 0.0
         E(I,J) = 0.0
         JV(I,J) = MOD(I*J, N) + 1
    5 CONTINUE
      DO 6 I = 1, N
         IX(I) = N + 1 - I
         C(I) = 0.5*I
    6 CONTINUE
      DO 10 J = 1, M
      DO 10 I = 1, N
         D(I,J) = A(IX(I),J) + C(IX(I))
         K = JV(I,J)
         E(I,J) = B(K,J)*2.0
   10 CONTINUE
      PRINT *, D
      PRINT *, E
      DO 20 J = 1, M
      DO 20 I = 1, N
         IF (A(I,J) .GT. 30.0) THEN
            D(I,J) = A(I,J) - B(JV(I,J),J)
         ELSE
            D(I,J) = I*J
         END IF
   20 CONTINUE
      PRINT *, D
      DO 30 J = 1, M
      DO 30 I = 1, J
         E(I,J) = A(I,J) + J*I + C(IX(I))*J
   30 CONTINUE
      PRINT *, E
      DO 40 J = 2, M
      DO 40 I = 1, N
         K = I + J
         D(I,J) = D(I,J-1) + K + A(IX(I), J-1)
   40 CONTINUE
      PRINT *, D
      END
