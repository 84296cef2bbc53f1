      SUBROUTINE IC(A, B, N, M)
C     Extents known only at run time: the nest collapses (note 593) under
C     the outer loop's zero-trip test.
      INTEGER I, J, N, M
      REAL A(N,M), B(N,M)
      DO 10 I = 1, N
         DO 10 J = 1, M
            A(I,J) = B(I,J) * 2.0
   10 CONTINUE
      END
      SUBROUTINE ID(A, B, C)
C     A tight nest: the chosen outer loop moves inside (note 589).
      INTEGER I, J
      REAL A(100,50), B(100,50), C(50)
      DO 10 I = 1, 100
         DO 10 J = 1, 50
            A(I,J) = B(I,J) * C(J)
   10 CONTINUE
      END
      SUBROUTINE IE(A, B, C, N)
C     The sum of the chosen loop is a temporary freed after the nest,
C     not at the end of an inner loop that stays sequential.
      INTEGER I, J, K, N
      DOUBLE PRECISION A(N,N), B(N,N), C(N,N), S
      DO 30 I = 1, N
         DO 20 J = 1, N
            S = 0.0D0
            DO 10 K = 1, N
               S = S + A(I,K) * B(K,J)
   10       CONTINUE
            C(I,J) = S
   20    CONTINUE
   30 CONTINUE
      END
