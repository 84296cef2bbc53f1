      PROGRAM P
   10 INCLUDE 'defs.inc'
      PRINT *, N
      END
