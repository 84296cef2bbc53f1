C     Fused: the second nest writes another array.
      SUBROUTINE FUSE1(A, B, C, N, M)
      INTEGER N, M, I, J
      REAL A(N,M), B(N,M), C(N,M)
      DO 20 J = 1, M
        DO 10 I = 1, N
          A(I,J) = C(I,J) + 1.0
   10   CONTINUE
   20 CONTINUE
      DO 40 J = 1, M
        DO 30 I = 1, N
          B(I,J) = 2.0 * C(I,J)
   30   CONTINUE
   40 CONTINUE
      END
C     Not fused: a statement between the nests.
      SUBROUTINE FUSE2(A, B, C, N, M)
      INTEGER N, M, I, J
      REAL A(N,M), B(N,M), C(N,M), T
      DO 20 J = 1, M
        DO 10 I = 1, N
          A(I,J) = C(I,J) + 1.0
   10   CONTINUE
   20 CONTINUE
      T = A(1,1)
      DO 40 J = 1, M
        DO 30 I = 1, N
          B(I,J) = T * C(I,J)
   30   CONTINUE
   40 CONTINUE
      END
C     Not fused: the second nest reads A a row ahead.
      SUBROUTINE FUSE3(A, B, C, N, M)
      INTEGER N, M, I, J
      REAL A(N+1,M), B(N,M), C(N,M)
      DO 20 J = 1, M
        DO 10 I = 1, N
          A(I,J) = C(I,J) + 1.0
   10   CONTINUE
   20 CONTINUE
      DO 40 J = 1, M
        DO 30 I = 1, N
          B(I,J) = A(I+1,J)
   30   CONTINUE
   40 CONTINUE
      END
