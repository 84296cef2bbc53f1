      PROGRAM P
      REAL X
      DO X = 0.0, 1.0, 0.1
         PRINT *, X
      END DO
      END
