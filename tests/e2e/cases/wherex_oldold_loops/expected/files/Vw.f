      PROGRAM W
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      REAL V(5)
      DATA V/ 1.0, -2.0, 3.0, -4.0, 5.0/ 
      INTEGER J1
      DO J1 = 1, 5
         IF (V(J1) .LT. 0.0) V(J1) = 0.0
      END DO
      WRITE (6, *) V
      STOP 
      END 
