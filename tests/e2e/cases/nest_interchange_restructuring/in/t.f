      SUBROUTINE IC(A, B, N, M)
C     The outer loop is chosen (unit stride); the inner loop, behind its
C     zero-trip guard, becomes the sequential loop around it.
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
