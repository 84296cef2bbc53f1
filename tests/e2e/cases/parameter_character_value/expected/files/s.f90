      SUBROUTINE S
      INTEGER K
      PARAMETER (K = 'A', M = 2)
      END
