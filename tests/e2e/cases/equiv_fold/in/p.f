      PROGRAM P
      REAL A(10), B(20), C(5)
      REAL R(3), S(3)
      EQUIVALENCE (A(1), B(1)), (C(1), B(4))
      EQUIVALENCE (R, S)
      INTEGER I
      DO 10 I = 1, 20
         B(I) = I
   10 CONTINUE
      A(2) = -A(2)
      C(1) = 0.5
      S(2) = 7.0
      PRINT *, A(3), B(2), B(4), C(2), R(2)
      END
