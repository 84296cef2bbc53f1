      PROGRAM P
      REAL A(4), B(4), X, Y, C(2), D(6), E(6)
      EQUIVALENCE (A(1), B(1)), (X, Y), (C(1), D(2), E(1))
      B(1) = 1.0
      X = 2.0
      D(3) = 3.0
      PRINT *, A(1), Y, C(2), E(2)
      END
