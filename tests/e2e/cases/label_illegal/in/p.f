      PROGRAM P
1A    X = 1
      END
