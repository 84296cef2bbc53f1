      PROGRAM OLDDCL
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER I, N
      REAL X(3)
      CHARACTER*4 TAG
      DOUBLE PRECISION D
      N = 3
      D = 0.5D0
      TAG = 'sum '
      DO I = 1, N
         X(I) = I*D
      END DO
      WRITE (6, *) TAG, X(N)
      STOP 
      END 
