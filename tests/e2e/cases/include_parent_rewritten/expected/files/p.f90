      PROGRAM P
      INCLUDE '../x.inc'
      PRINT *, NN
      END
