C     Adjacent loop nests of the same shape, and nests that must stay
C     apart.
      PROGRAM FUSEN
      REAL A(8,4), B(8,4), C(8,4)
      INTEGER I, J, K, L, N, M
      N = 8
      M = 4
C     Two nests over other indices, the second writing another array.
      DO 10 J = 1, M
        DO 10 I = 1, N
          A(I,J) = I + 10 * J
   10 CONTINUE
      DO 20 L = 1, M
        DO 20 K = 1, N
          B(K,L) = K * L
   20 CONTINUE
      WRITE (6, 100) ((A(I,J) + B(I,J), I = 1, N), J = 1, M)
C     The same indices; the second nest reads what the first wrote one
C     row further on.
      DO 30 J = 1, M
        DO 30 I = 1, N - 1
          A(I,J) = A(I,J) + 1.0
   30 CONTINUE
      DO 40 J = 1, M
        DO 40 I = 1, N - 1
          C(I,J) = A(I+1,J) - B(I,J)
   40 CONTINUE
      WRITE (6, 100) ((C(I,J), I = 1, N - 1), J = 1, M)
C     Another start in the second nest.
      DO 50 J = 1, M
        DO 50 I = 1, N
          B(I,J) = 0.5 * I
   50 CONTINUE
      DO 60 J = 2, M + 1
        DO 60 I = 1, N
          C(I,J-1) = B(I,J-1) + J
   60 CONTINUE
      WRITE (6, 100) ((C(I,J), I = 1, N), J = 1, M)
C     A statement between the nests; the index of the last is printed.
      DO 70 J = 1, M
        DO 70 I = 1, N
          A(I,J) = -A(I,J)
   70 CONTINUE
      B(1,1) = 99.0
      DO 80 J = 1, M
        DO 80 I = 1, N
          B(I,J) = B(I,J) + A(I,J)
   80 CONTINUE
      WRITE (6, 100) ((B(I,J), I = 1, N), J = 1, M)
      WRITE (6, *) I, J
  100 FORMAT (8F9.2)
      END
