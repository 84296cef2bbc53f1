      PROGRAM P
      X = 1
