      PROGRAM P
      INTERFACE
        SUBROUTINE EXT(A)
        REAL A
        END SUBROUTINE EXT
      END INTERFACE
      X = 1.0
      IF (X .GT. 0.0) GO TO 10
      X = 2.0
   10 CALL EXT(X)
      CALL S1(X)
      PRINT *, X
      CONTAINS
      SUBROUTINE S1(Y)
      REAL Y
      IF (Y .GT. 1.0) GO TO 10
      Y = Y + 1.0
   10 Y = Y * 2.0
      END SUBROUTINE S1
      END
      SUBROUTINE EXT(A)
      REAL A
      A = A + 0.5
      END
