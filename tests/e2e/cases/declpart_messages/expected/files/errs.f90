      SUBROUTINE S
      IMPLICIT REAL (A-H)
      IMPLICIT NONE
      END
      PROGRAM P
      ENTRY E
      END
      SUBROUTINE Q
      INTEGER N
      PARAMETER (N = 3)
      DATA N /4/
      END
      FUNCTION F
      F = 1.0
      END
      SUBROUTINE T(Y)
      G(X, X) = X
      Y = G(1.0, 2.0)
      END
