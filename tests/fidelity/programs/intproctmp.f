C     Internal procedures whose loops the translator rewrites with
C     temporaries of their own, beside a host loop that needs one too.
      SUBROUTINE HOST(A, S, N)
      INTEGER N, K
      REAL A(N), S(N), T
      LOGICAL L1
      DO 5 K = 1, N
         T = 0.5*K
         A(K) = T + 1.0
         S(K) = T*T
    5 CONTINUE
      CALL INNER(A, S, N, L1)
      PRINT *, L1
      PRINT *, S
      PRINT *, TWICE(A, N)
      CONTAINS
      SUBROUTINE INNER(X, Y, M, L)
      INTEGER M, J
      REAL X(M), Y(M), T
      LOGICAL L, LT
      L = .FALSE.
      DO 20 J = 1, M
         T = X(J)*2.0
         LT = T .GT. 7.0
         Y(J) = Y(J) + T
         L = L .OR. LT
   20 CONTINUE
      END SUBROUTINE INNER
      REAL FUNCTION TWICE(X, M)
      INTEGER M, J
      REAL X(M), U
      TWICE = 0.0
      DO 30 J = 1, M
         U = X(J) + X(J)
         TWICE = TWICE + U
   30 CONTINUE
      END FUNCTION TWICE
      END
      PROGRAM MAIN
      REAL P(10), Q(10)
      CALL HOST(P, Q, 10)
      END
