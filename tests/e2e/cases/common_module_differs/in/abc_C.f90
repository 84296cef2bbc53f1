      MODULE abc_C
      REAL :: Y
      DOUBLE PRECISION :: X
      COMMON /ABC/ Y, X
      END MODULE abc_C
