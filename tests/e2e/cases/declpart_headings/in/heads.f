      PROGRAM DRIVER
      CALL SUB(1)
      END
      SUBROUTINE SUB(K)
      K = K + 1
      END
      REAL FUNCTION AREA(R) RESULT(A)
      A = 3.0 * R * R
      END
      RECURSIVE INTEGER FUNCTION FACT(N)
      FACT = 1
      END
      BLOCK DATA INIT
      COMMON /C/ V
      DATA V /1.0/
      END
      MODULE SHAPES
      INTEGER NSIDES
      END
