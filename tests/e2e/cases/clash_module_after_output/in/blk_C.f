      SUBROUTINE B(Z)
      REAL Z
      Z = 2.0
      END
