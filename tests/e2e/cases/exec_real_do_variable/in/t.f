      PROGRAM P
      REAL X
      DO 10 X = 0.0, 1.0, 0.1
         PRINT *, X
   10 CONTINUE
      END
