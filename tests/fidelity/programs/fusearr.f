C     Adjacent nests of the same shape whose bodies become array
C     statements: fused where the joined body computes the same, kept
C     apart where a later body reads what an earlier one writes ahead.
      PROGRAM FUSEAR
      REAL A(6,5), B(6,5), C(6,5), D(6,5), S, T
      INTEGER I, J, K, L, M, N
      N = 5
      M = 4
      DO 5 J = 1, 5
        DO 5 I = 1, 6
          A(I,J) = 0.25 * I + J
          B(I,J) = 0.0
          C(I,J) = 0.0
          D(I,J) = 1.0 / (I + J)
    5 CONTINUE
C     Same indices, independent bodies.
      DO 20 J = 1, M
        DO 10 I = 1, N
          B(I,J) = A(I,J) + 1.0
   10   CONTINUE
   20 CONTINUE
      DO 40 J = 1, M
        DO 30 I = 1, N
          C(I,J) = 2.0 * D(I,J)
   30   CONTINUE
   40 CONTINUE
      WRITE (6, 100) B, C
C     Other indices in the later nest; it reads what the first wrote in
C     the same iteration and what it will overwrite later.
      DO 60 J = 1, M
        DO 60 I = 1, N
          B(I,J) = D(I,J) * 3.0
   60 CONTINUE
      DO 70 L = 1, M
        DO 70 K = 1, N
          C(K,L) = B(K,L) + D(K+1,L)
   70 CONTINUE
      DO 75 J = 1, M
        DO 75 I = 1, N
          D(I,J) = A(I,J) - 1.0
   75 CONTINUE
      WRITE (6, 100) B, C, D
C     The later nest reads a row ahead, then a column ahead.
      DO 80 J = 1, M
        DO 80 I = 1, N
          A(I,J) = B(I,J) + C(I,J)
   80 CONTINUE
      DO 90 J = 1, M
        DO 90 I = 1, N
          D(I,J) = A(I+1,J) * 0.5
   90 CONTINUE
      WRITE (6, 100) A, D
      DO 110 J = 1, M
        DO 110 I = 1, N
          A(I,J) = D(I,J) + C(I,J)
  110 CONTINUE
      DO 120 J = 1, M
        DO 120 I = 1, N
          B(I,J) = A(I,J+1) - 1.0
  120 CONTINUE
      WRITE (6, 100) A, B
C     A scalar set in the first body and read in the second.
      S = 0.0
      DO 130 J = 1, M
        DO 130 I = 1, N
          S = A(I,J) * 2.0
          B(I,J) = S
  130 CONTINUE
      DO 140 J = 1, M
        DO 140 I = 1, N
          C(I,J) = S + D(I,J)
  140 CONTINUE
      WRITE (6, 100) B, C
C     A statement between the nests.
      DO 150 J = 1, M
        DO 150 I = 1, N
          A(I,J) = -B(I,J)
  150 CONTINUE
      T = A(2,2)
      DO 160 J = 1, M
        DO 160 I = 1, N
          C(I,J) = T * D(I,J)
  160 CONTINUE
      WRITE (6, 100) A, C
  100 FORMAT (6F9.3)
      END
