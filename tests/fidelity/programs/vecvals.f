CZD$ SWITCH: -xR
      PROGRAM VECVAL
      REAL A(100), X(60), Y(60), S(40), D(50), E(8,6)
      INTEGER K(30), B(20), C(40), N, M, J, L
      DO 5 I = 1, 60
         Y(I) = 0.5 * I - 3.0
         X(I) = 0.0
    5 CONTINUE
      DO 10 I = 1, 100
         A(I) = I
   10 CONTINUE
      CALL SHOW(A, 100)
      DO 60 N = 0, 7, 7
         CALL VALS(X, Y, N)
         CALL SHOW(X, 60)
   60 CONTINUE
      DO 20 I = 1, 30
         K(I) = 5 - I
   20 CONTINUE
      PRINT *, K
      M = 4
      DO 30 I = 1, 20
         B(I) = I * M
   30 CONTINUE
      PRINT *, B
      DO 35 I = 1, 40
         C(I) = 0
   35 CONTINUE
      DO 40 I = 2, 40, 3
         C(I) = I
   40 CONTINUE
      PRINT *, C
      J = 3
      DO 45 I = 50, 1, -1
         D(I) = I + J
   45 CONTINUE
      CALL SHOW(D, 50)
      DO 50 I = 1, 40
         S(I) = REAL(I) / 2.0 + REAL(2 * (I - 1))
   50 CONTINUE
      CALL SHOW(S, 40)
      DO 55 L = 1, 6
         DO 55 I = 1, 8
            E(I, L) = I + 10 * L
   55 CONTINUE
      CALL SHOW(E, 48)
      END
      SUBROUTINE VALS(X, Y, N)
      REAL X(60), Y(60)
      INTEGER N
      DO 10 I = 1, N
         X(I) = Y(I) * (2 * I + 1)
   10 CONTINUE
      END
      SUBROUTINE SHOW(V, N)
      REAL V(N)
      PRINT '(8F9.2)', V
      END
