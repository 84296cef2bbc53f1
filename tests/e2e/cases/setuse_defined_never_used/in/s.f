      SUBROUTINE S(A, B)
      X = A
      B = 2.0
      END
