      SUBROUTINE S(A, B, R, Q, U, V)
      INTEGER N, M
      PARAMETER (N = 70, M = 40)
      REAL A(N,M), B(N,M), R(M), Q(M), U(N), V(N)
      INTEGER I, J
C     The inner loop is chosen: the outer loop's statements become
C     loops of their own before and after the nest.
      DO 30 J = 1, M
         R(J) = B(1,J) * 1.5
         DO 20 I = 1, N
            A(I,J) = B(I,J) * 2.0
   20    CONTINUE
         Q(J) = B(2,J) + 1.0
   30 CONTINUE
C     The outer loop is chosen: distributed, then moved inside.
      DO 50 I = 1, N
         U(I) = B(I,1) * 0.5
         DO 40 J = 1, M
            A(I,J) = B(I,J) * 3.0
   40    CONTINUE
         V(I) = B(I,2) + 1.0
   50 CONTINUE
      END
