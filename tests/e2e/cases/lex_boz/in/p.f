      PROGRAM P
      I = B'0101'
      END
