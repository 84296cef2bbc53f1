      PROGRAM W
      REAL V(5)
      DATA V /1.0, -2.0, 3.0, -4.0, 5.0/
      WHERE (V .LT. 0.0) V = 0.0
      PRINT *, V
      END
