      SUBROUTINE S
      REAL A(10,10)
      X = A(1)
      END
