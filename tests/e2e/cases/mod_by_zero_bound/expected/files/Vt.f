      SUBROUTINE S
      REAL A(MOD(7, 0))
      END
