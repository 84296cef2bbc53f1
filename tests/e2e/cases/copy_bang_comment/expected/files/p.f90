      PROGRAM P
      X = 1 + 2
   ! between the lines
      END
