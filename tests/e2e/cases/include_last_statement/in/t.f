      PROGRAM T
      INCLUDE 'defs.inc'
      X = 1
      END
