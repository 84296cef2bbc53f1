      PROGRAM P
      INCLUDE 'defs.inc'
      END
