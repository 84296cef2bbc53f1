C     TRIANGULAR AND MASKED NESTS WITH GATHERS THROUGH INDEX VECTORS AND
C     TEMPORARIES THAT DEPEND ON THE OUTER INDEX (-XR, -EC NESTS).
      PROGRAM TRIGAT
      INTEGER N, M, I, J, K, IX(8), L
      PARAMETER (N = 8, M = 6)
      REAL A(N,M), B(N,M), C(N), S
      LOGICAL MK(N)
      DO 5 J = 1, M
      DO 5 I = 1, N
         A(I,J) = I + 10*J
         B(I,J) = 0.0
    5 CONTINUE
      DO 6 I = 1, N
         IX(I) = N + 1 - I
         C(I) = 0.25*I
         MK(I) = MOD(I, 3) .EQ. 0
    6 CONTINUE
      DO 10 J = 1, M
      DO 10 I = 1, J
         B(I,J) = A(I,J) + J*I + C(IX(I))
   10 CONTINUE
      PRINT *, B
      DO 20 J = 1, M
      DO 20 I = J, N
         B(I,J) = B(I,J) + A(IX(I),J)*I
   20 CONTINUE
      PRINT *, B
      DO 30 J = 1, M
      L = J + 1
      DO 30 I = 1, N - J
         IF (MK(I)) THEN
            B(I,J) = A(IX(I),L) - I
         ELSE
            B(I,J) = C(I)*J
         END IF
   30 CONTINUE
      PRINT *, B
      DO 40 K = 1, 2
      DO 40 J = 1, M
      DO 40 I = 1, J
         B(I,J) = B(I,J) + I*J*K + A(IX(I), J)
   40 CONTINUE
      PRINT *, B
      S = 0.0
      DO 50 J = 1, M
      DO 50 I = 1, J
         S = S + A(IX(I),J)*I
   50 CONTINUE
      PRINT *, S
      END
