      SUBROUTINE S(A, B)
      REAL A, B
      INTERFACE ASSIGNMENT(=)
      FUNCTION SETF(X, Y)
      REAL X, Y
      END FUNCTION
      END INTERFACE
      A = B
      END
