      PROGRAM OLDDCL
      INTEGER I, N
      REAL X(3)
      CHARACTER*4 TAG
      DOUBLE PRECISION D
      N = 3
      D = 0.5D0
      TAG = 'sum '
      DO 10 I = 1, N
         X(I) = I * D
   10 CONTINUE
      PRINT *, TAG, X(N)
      END
