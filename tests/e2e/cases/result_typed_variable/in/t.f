      FUNCTION F(X) RESULT(R)
      INTEGER R
      REAL X
      R = INT(X) * 2
      END
      LOGICAL FUNCTION ZERO() RESULT(A)
      A = .FALSE.
      END
      PROGRAM P
      INTEGER F
      LOGICAL ZERO
      PRINT *, F(3.7), ZERO()
      END
