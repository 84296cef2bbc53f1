      PROGRAM T
      INCLUDE 'defs.inc'
      I = 1
      END
