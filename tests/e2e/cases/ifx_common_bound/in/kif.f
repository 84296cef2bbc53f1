      PROGRAM MAIN
      DOUBLE PRECISION D(4)
      INTEGER N
      COMMON /SZ/ N
      N = 4
      CALL FILL(D, 2.5D0)
      PRINT *, D
      END
      SUBROUTINE FILL(D, V)
      INTEGER N
      COMMON /SZ/ N
      DOUBLE PRECISION D(N), V
      INTEGER I
      DO 10 I = 1, N
         D(I) = V * I
   10 CONTINUE
      END
