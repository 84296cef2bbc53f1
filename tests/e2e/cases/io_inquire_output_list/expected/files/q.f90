      PROGRAM P
      REAL A(10)
      INQUIRE (IOLENGTH=L) A
      PRINT *, L
      END
