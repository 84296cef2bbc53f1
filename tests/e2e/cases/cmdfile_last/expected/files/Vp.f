      PROGRAM P
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      X = 1.0
      STOP 
      END 
