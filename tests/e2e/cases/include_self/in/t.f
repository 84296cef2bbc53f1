      PROGRAM T
      INCLUDE 'rec.inc'
      END
