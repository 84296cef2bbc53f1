      PROGRAM KINDIM
      IMPLICIT DOUBLE PRECISION ( A-H )
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER N
      N = 4
      A = 1.0D0/3.0D0
      WRITE (6, *) N, A
      STOP 
      END 
