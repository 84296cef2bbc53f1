      SUBROUTINE S
      CHARACTER*2 C
      PARAMETER (C = 'ABC'(2:4))
      PRINT *, C
      END
