      SUBROUTINE S
      CHARACTER*2 C
      PARAMETER (C = 'ABCDEF'(2:3))
      PRINT *, C
      END
