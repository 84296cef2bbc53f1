      PROGRAM P
      REAL X
      X = 1.0
      TYPE 10, X
      ACCEPT 10, X
   10 FORMAT (F8.2)
      END
