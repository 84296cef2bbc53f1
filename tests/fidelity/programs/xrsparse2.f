      PROGRAM XRSPARSE2
C Loops under the SPARSE directive whose IF blocks hold nested IF
C blocks, scalars and reductions. Each runs with a threshold that
C selects no element, one, some and all of them.
      REAL A(60), B(60), C(60), D(60), T(4), S, P, BIG, SMALL
      INTEGER N, K, L, M
      DATA T /99.0, 5.5, 0.0, -99.0/
      DO 10 K = 1, 4
        CALL FILL(A, B, C, D)
        CALL NEST(A, B, C, 60, T(K))
        PRINT *, 'NEST', K, C
        PRINT *, 'NEST', K, B
        CALL FILL(A, B, C, D)
        CALL TWOSID(A, B, C, 60, T(K))
        PRINT *, 'TWOSID', K, C
        CALL FILL(A, B, C, D)
        CALL REDUCE(A, B, C, D, 60, T(K), S, P, BIG, SMALL, N)
        PRINT *, 'REDUCE', K, S, P, BIG, SMALL, N
        PRINT *, 'REDUCE', K, C
        CALL FILL(A, B, C, D)
        CALL SCALAR(A, B, C, D, 60, T(K))
        PRINT *, 'SCALAR', K, C
        PRINT *, 'SCALAR', K, B
        PRINT *, 'SCALAR', K, D
        CALL FILL(A, B, C, D)
        CALL KEPT(A, B, C, 60, T(K), S)
        PRINT *, 'KEPT', K, S, C
        CALL FILL(A, B, C, D)
        CALL DEEP(A, B, C, 60, T(K), K)
        PRINT *, 'DEEP', K, C
   10 CONTINUE
C Run-time lengths: none, one element, part of the arrays.
      DO 20 L = 1, 3
        M = (L-1)*(L-1)*7
        IF (L .EQ. 2) M = 1
        CALL FILL(A, B, C, D)
        CALL NEST(A, B, C, M, 0.0)
        CALL REDUCE(A, B, C, D, M, 0.0, S, P, BIG, SMALL, N)
        PRINT *, 'LENGTH', M, S, P, BIG, SMALL, N
        PRINT *, 'LENGTH', M, B
        PRINT *, 'LENGTH', M, C
   20 CONTINUE
      END
      SUBROUTINE FILL(A, B, C, D)
      REAL A(60), B(60), C(60), D(60)
      INTEGER I
      DO 10 I = 1, 60
        A(I) = MOD(I*7, 11) - 5.0
        B(I) = MOD(I, 9) * 0.5
        C(I) = 0.0
        D(I) = 1.0
   10 CONTINUE
C The one element above 5.5.
      A(17) = 6.0
      END
C A nested IF block, then a statement after it still under the outer
C condition; the inner condition reads an element stored before it.
      SUBROUTINE NEST(A, B, C, N, T)
      REAL A(*), B(*), C(*), T
      INTEGER N, I
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          C(I) = A(I) + B(I)
          IF (C(I) .GT. 3.0) THEN
            B(I) = B(I) * 2.0
          END IF
          C(I) = C(I) + 1.0
        END IF
   10 CONTINUE
      END
C Both parts of the outer block hold nested IF blocks.
      SUBROUTINE TWOSID(A, B, C, N, T)
      REAL A(*), B(*), C(*), T
      INTEGER N, I
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          C(I) = B(I) + 1.0
          IF (B(I) .GT. 2.0) C(I) = 0.0
        ELSE
          C(I) = 5.0
          IF (B(I) .GT. 3.0) C(I) = -1.0
        END IF
   10 CONTINUE
      END
C Sums, products, largest and smallest values and a count under the
C condition, beside stores of elements.
      SUBROUTINE REDUCE(A, B, C, D, N, T, S, P, BIG, SMALL, M)
      REAL A(*), B(*), C(*), D(*), T, S, P, BIG, SMALL
      INTEGER N, M, I
      S = 0.0
      P = 1.0
      BIG = -1.0
      SMALL = 100.0
      M = 0
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          S = S + B(I) * A(I)
          C(I) = B(I) + 1.0
          P = P * (D(I) + 1.0)
        END IF
   10 CONTINUE
CZD$ SPARSE
      DO 20 I = 1, N
        IF (A(I) .GT. T) THEN
          BIG = MAX(BIG, B(I))
          SMALL = MIN(SMALL, C(I))
          C(I) = 2.0
        END IF
   20 CONTINUE
CZD$ SPARSE
      DO 30 I = 1, N
        IF (A(I) .GT. T) THEN
          M = M + 1
          C(I) = C(I) + B(I)
        END IF
   30 CONTINUE
      END
C A scalar set in the block and read by the statements after it; a
C scalar of the block guarding a nested assignment.
      SUBROUTINE SCALAR(A, B, C, D, N, T)
      REAL A(*), B(*), C(*), D(*), T, X, Y
      INTEGER N, I
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          X = A(I) * 2.0
          C(I) = B(I) + X
          B(I) = X - 1.0
        END IF
   10 CONTINUE
CZD$ SPARSE
      DO 20 I = 1, N
        IF (A(I) .GT. T) THEN
          Y = A(I) * 2.0 - B(I)
          IF (Y .GT. 3.0) D(I) = Y
        END IF
   20 CONTINUE
      END
C A reduction beside a statement the gather does not take (the loop
C index as a value): the loop stays a loop.
      SUBROUTINE KEPT(A, B, C, N, T, S)
      REAL A(*), B(*), C(*), T, S
      INTEGER N, I
      S = 0.0
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          S = S + B(I)
          C(I) = I
        END IF
   10 CONTINUE
      END
C Three levels, the innermost with an ELSE; a condition fixed in the
C loop inside the gathered block.
      SUBROUTINE DEEP(A, B, C, N, T, K)
      REAL A(*), B(*), C(*), T
      INTEGER N, K, I
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .GT. T) THEN
          IF (A(I) .GT. T + 1.0) THEN
            IF (B(I) .GT. 2.0) THEN
              C(I) = 7.0
            ELSE
              C(I) = 8.0
            END IF
          END IF
        END IF
   10 CONTINUE
CZD$ SPARSE
      DO 20 I = 1, N
        IF (A(I) .GT. T) THEN
          C(I) = C(I) + B(I)
          IF (K .GT. 2) C(I) = C(I) * 2.0
          B(I) = 2.0
        END IF
   20 CONTINUE
      END
