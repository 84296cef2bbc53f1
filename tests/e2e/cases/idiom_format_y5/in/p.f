      PROGRAM P
      WRITE (6, 10) 12
      PRINT '(1x,2hok)'
   10 FORMAT (1X, 5HVALUE, I5//1X, 4HDONE)
      END
