      PROGRAM P
      END
     +  X = 1
