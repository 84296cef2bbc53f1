      PROGRAM P
      A = 1
       B = 2
      END
