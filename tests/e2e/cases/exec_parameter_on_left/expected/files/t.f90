      PROGRAM P
      PARAMETER (N = 5)
      N = 6
      END
