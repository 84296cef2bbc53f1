      SUBROUTINE S(A, B, R)
      INTEGER N, M
      PARAMETER (N = 70, M = 40)
      REAL A(N,M), B(N,M), R(M)
      INTEGER I, J
C     R(J) is set before the inner loop, read inside it, and updated
C     after it from a value the inner loop stored.
      DO 140 J = 1, M
         R(J) = REAL(J)
         DO 130 I = 1, N
            A(I,J) = B(I,J) - R(J)
  130    CONTINUE
         R(J) = R(J) + A(1,J)
  140 CONTINUE
      END
