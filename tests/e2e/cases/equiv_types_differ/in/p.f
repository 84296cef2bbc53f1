      PROGRAM P
      REAL A(10)
      INTEGER B(10)
      EQUIVALENCE (A(1), B(1))
      A(1) = 1.0
      PRINT *, B(1)
      END
