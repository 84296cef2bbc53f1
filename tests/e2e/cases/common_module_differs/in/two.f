      PROGRAM TWO
      COMMON /ABC/ X, Y
      X = 1.0
      Y = 2.0
      CALL SHOW
      END
      SUBROUTINE SHOW
      COMMON /ABC/ X, Y
      PRINT *, X + Y
      END
