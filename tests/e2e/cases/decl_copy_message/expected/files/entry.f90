      SUBROUTINE TWO(A)
      REAL A
      ENTRY ONE(A)
      A = 1.0
      END
