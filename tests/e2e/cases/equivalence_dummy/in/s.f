      SUBROUTINE S(A)
      REAL A(10), B
      EQUIVALENCE (A(3), B)
      END
