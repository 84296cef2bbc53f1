      PROGRAM P
      INTEGER N
      PARAMETER (N = 3)
      PRINT *, N
      END
