      PROGRAM P
      CHARACTER*4 C
      C = 1
      END
