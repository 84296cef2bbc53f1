      SUBROUTINE S
      COMMON /K/ X, Y
      EQUIVALENCE (X, Y)
      END
