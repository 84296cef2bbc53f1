      SUBROUTINE S(A, B, C, D)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      IF (A.LT.B .AND. C.GT.D) PRINT *, A
      END 
