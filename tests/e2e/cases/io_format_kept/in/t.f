      PROGRAM P
      WRITE (6, 100) X
  100 FORMAT (I5, 2X, 'ab''c')
      END
