      SUBROUTINE S(A, B, C, D)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      IF (A.LT.B .AND. C.GT.D) WRITE (6, *) A
      RETURN 
      END 
