      PROGRAM P
      WRITE (UNIT=6, 100) X
  100 FORMAT (F5.1)
      END
