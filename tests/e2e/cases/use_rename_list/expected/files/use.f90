      SUBROUTINE S
      USE M, A => B, C
      X = 1
      END
