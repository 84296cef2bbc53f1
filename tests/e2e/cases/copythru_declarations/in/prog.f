C     Sums a table.
      PROGRAM TABLE
C     The table and its size
      INTEGER I, N
      REAL A(10), S
      DATA N /10/
      S = 0.0
      DO 10 I = 1, N
         A(I) = I * 0.5
         S = S + A(I)
   10 CONTINUE
      PRINT *, S
      END
