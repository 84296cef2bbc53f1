      SUBROUTINE Z(Y)
      REAL Y
      Y = 2.0
      END
