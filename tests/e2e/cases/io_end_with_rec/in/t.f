      PROGRAM P
      READ (5, REC=3, END=10) X
   10 CONTINUE
      END
