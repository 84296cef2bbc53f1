      PROGRAM P
      WRITE (6, FMTX=1) X
      END
