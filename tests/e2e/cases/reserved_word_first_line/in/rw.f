      PROGRAM RW
      INTEGER COUNT, I
      REAL X(5)
      DO 5 I = 1, 5
         X(I) = I
    5 CONTINUE
      COUNT = 0
      DO 10 I = 1, 5
         IF (X(I) .GT. 2.0) COUNT = COUNT + 1
   10 CONTINUE
      PRINT *, COUNT
      END
