C     Products summed through a scalar, or into an accumulator set to zero
C     just before the innermost loop: merged into MATMUL, except where
C     the scalar is read after the nest.
      SUBROUTINE STORE(A, B, C)
      REAL A(50,50), B(50,50), C(50,50), T
      INTEGER I, J, K
      DO 20 J = 1, 50
        DO 20 I = 1, 50
          T = 0.0
          DO 10 K = 1, 50
            T = T + A(K,I)*B(K,J)
   10     CONTINUE
          C(I,J) = T
   20 CONTINUE
      END

      SUBROUTINE ADDMV(A, X, Y)
      REAL A(50,50), X(50), Y(50), T
      INTEGER I, K
      DO 20 I = 1, 50
        T = 0.0
        DO 10 K = 1, 50
          T = T + A(K,I)*X(K)
   10   CONTINUE
        Y(I) = Y(I) - T
   20 CONTINUE
      END

      SUBROUTINE LIVE(A, B, C, S)
      REAL A(50,50), B(50,50), C(50,50), T, S
      INTEGER I, J, K
      DO 20 J = 1, 50
        DO 20 I = 1, 50
          T = 0.0
          DO 10 K = 1, 50
            T = T + A(I,K)*B(K,J)
   10     CONTINUE
          C(I,J) = T
   20 CONTINUE
      S = T
      END

      SUBROUTINE ZSTART(A, B, C)
      REAL A(50,50), B(50,50), C(50,50)
      INTEGER I, J, K
      DO 20 J = 1, 50
        DO 20 I = 1, 50
          C(I,J) = 0.0
          DO 10 K = 1, 50
            C(I,J) = C(I,J) + A(I,K)*B(J,K)
   10     CONTINUE
   20 CONTINUE
      END
