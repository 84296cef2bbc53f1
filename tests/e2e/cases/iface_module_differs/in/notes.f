      PROGRAM MAIN
      REAL A, B, C
      A = 1.0
      CALL NOTES(A, B, C)
      PRINT *, B, C
      END
      SUBROUTINE NOTES(X, Y, Z)
      REAL X, Y, Z
      Y = X + 1.0
      Z = X + 2.0
      END
