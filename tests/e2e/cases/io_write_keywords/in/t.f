      PROGRAM P
      X = 1.0
      WRITE (6, 100) X
  100 FORMAT (F5.1)
      END
