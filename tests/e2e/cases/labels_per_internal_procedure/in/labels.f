      PROGRAM P
      X = 1.0
      IF (X .GT. 0.0) GO TO 10
      X = 2.0
   10 CALL S1(X)
      CALL S2(X)
      PRINT *, X
      CONTAINS
      SUBROUTINE S1(Y)
      REAL Y
      IF (Y .GT. 1.0) GO TO 10
      Y = Y + 1.0
   10 Y = Y * 2.0
      END SUBROUTINE S1
      SUBROUTINE S2(Z)
      REAL Z
      IF (Z .GT. 1.0) GO TO 10
      Z = Z - 1.0
   10 Z = Z / 2.0
      IF (Z .LT. 0.0) GO TO 30
      END SUBROUTINE S2
      END
