C     AN ARRAY-VALUED FUNCTION CALLED SEVERAL TIMES IN ONE STATEMENT AND
C     BESIDE COMMON OPERANDS: EACH CALL STAYS AS WRITTEN.
      FUNCTION TWICE(A, N) RESULT(R)
      INTEGER N
      REAL A(N), R(N)
      R = 2.0 * A
      END

      PROGRAM RESCSE
      INTERFACE
      FUNCTION TWICE(A, N) RESULT(R)
      INTEGER N
      REAL A(N), R(N)
      END FUNCTION
      END INTERFACE
      REAL X(4), Y(4), Z(4), S
      INTEGER I
      DO 10 I = 1, 4
         X(I) = I
   10 CONTINUE
      Z = TWICE(X, 4) * TWICE(X, 4) + TWICE(X, 4)
      PRINT *, Z
      S = 2.0
      Y = S * TWICE(X, 4) + S * X
      PRINT *, Y
      DO 20 I = 1, 4
         Y(I) = X(I) * S + X(I) * S
   20 CONTINUE
      Z = TWICE(Y, 4)
      PRINT *, Z
      END
