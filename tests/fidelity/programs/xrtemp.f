      PROGRAM XRTEMP
C Scalars set and used in the same pass of a loop become array
C temporaries under -x R; their last values, counts 0 and 7, a block
C inside an outer loop, two types at once.
      REAL A(50), B(50), C(50), T
      DOUBLE PRECISION D(50), E(50)
      INTEGER K, M
      DO 5 I = 1, 50
        A(I) = REAL(I)
        B(I) = REAL(2*I) - 3.0
        D(I) = 0.5D0 * I
    5 CONTINUE
      T = -1.0
      DO 10 I = 1, 50
        T = A(I) * B(I)
        C(I) = T + 1.0
        A(I) = T - B(I)
   10 CONTINUE
      PRINT *, C(1), C(50), A(3), T
      CALL PROM(A, B, C, 0, T)
      PRINT *, C(1), A(1), T
      CALL PROM(A, B, C, 7, T)
      PRINT *, C(1), C(7), A(7), C(8), T
      DO 30 K = 1, 3
        DO 20 I = 1, 40
          S = A(I) + REAL(K)
          DD = D(I) * S
          E(I) = DD + S
          C(I) = S * 2.0
   20   CONTINUE
        PRINT *, K, E(1), E(40), C(40)
   30 CONTINUE
      M = 5
      CALL TWO(D, E, M)
      PRINT *, E(1), E(5), E(6)
      END
      SUBROUTINE PROM(A, B, C, N, T)
      REAL A(*), B(*), C(*), T
      DO 10 I = 1, N
        T = A(I) * B(I)
        C(I) = T + 1.0
        A(I) = T - C(I)
   10 CONTINUE
      END
      SUBROUTINE TWO(D, E, N)
      DOUBLE PRECISION D(N), E(N), X
      DO 10 I = 1, N
        X = D(I) + 1.0D0
        J = INT(D(I)) + 2
        E(I) = X * J + X
   10 CONTINUE
      PRINT *, X, J
      END
