      SUBROUTINE S1
      INTEGER N
      PARAMETER (N = 1/0)
      PRINT *, N
      END
      SUBROUTINE S2
      INTEGER N
      PARAMETER (N = 100000*100000)
      PRINT *, N
      END
