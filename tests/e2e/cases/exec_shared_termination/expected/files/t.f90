      SUBROUTINE S(A, N)
      REAL A(N, N)
      DO I = 1, N
         DO J = 1, N
            A(I,J) = 0.0
         END DO
      END DO
      END
