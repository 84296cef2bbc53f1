      SUBROUTINE S(A)
      COMMON A
      END
