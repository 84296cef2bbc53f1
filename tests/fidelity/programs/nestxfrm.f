      PROGRAM NESTXF
C     Nests for the restructuring strategy: a tight nest, a loop with
C     statements around its inner loop, a reduction, an index array.
      INTEGER N, M
      PARAMETER (N = 6, M = 5)
      REAL A(N,M), B(N,M), C(N,M), X(M), Y(M), S, T
      INTEGER IX(N), I, J
      DO 10 J = 1, M
         DO 10 I = 1, N
            B(I,J) = REAL(I + 10*J)
   10 CONTINUE
      DO 20 I = 1, N
         IX(I) = N + 1 - I
   20 CONTINUE
      DO 30 J = 1, M
         DO 30 I = 1, N
            A(I,J) = B(I,J) + 1.0
   30 CONTINUE
      DO 50 J = 1, M
         X(J) = REAL(J) * 2.0
         DO 40 I = 1, N
            C(I,J) = A(I,J) - B(I,J) * 0.5
   40    CONTINUE
         Y(J) = X(J) + 1.0
   50 CONTINUE
      S = 0.0
      DO 70 J = 1, M
         DO 60 I = 1, N
            S = S + A(I,J)
   60    CONTINUE
   70 CONTINUE
      DO 90 J = 1, M
         DO 80 I = 1, N
            C(I,J) = C(I,J) + B(IX(I),1)
   80    CONTINUE
   90 CONTINUE
      DO 110 I = 1, N
         DO 100 J = 1, M
            A(I,J) = A(I,J) * 2.0 + C(I,J)
  100    CONTINUE
  110 CONTINUE
      T = 0.0
      DO 130 J = 1, M
         DO 120 I = 1, N
            T = T + A(I,J) * REAL(I) + C(I,J)
  120    CONTINUE
  130 CONTINUE
      PRINT '(A,2F12.3)', 'SUMS', S, T
      PRINT '(5F10.3)', (X(J), Y(J), J = 1, M)
      PRINT '(6F9.2)', ((C(I,J), I = 1, N), J = 1, M)
      END
