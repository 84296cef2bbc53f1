      PROGRAM P
      X = 1.0
      WRITE (UNIT=6, FMT=100) X
  100 FORMAT(F5.1)
      END
