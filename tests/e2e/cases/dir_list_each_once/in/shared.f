      PROGRAM P
      DOUBLE PRECISION X
      COMMON /ACC/ X
      X = 1D0
      CALL S1
      CALL S2
      PRINT *, X
      END
      SUBROUTINE S1
      DOUBLE PRECISION X
      COMMON /ACC/ X
      X = X + 1D0
      END
      SUBROUTINE S2
      DOUBLE PRECISION X
      COMMON /ACC/ X
      X = X + 2D0
      END
