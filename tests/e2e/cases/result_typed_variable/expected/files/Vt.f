      FUNCTION F (X) RESULT(R)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER R
      REAL X
      R = INT(X)*2
      RETURN 
      END 
      LOGICAL FUNCTION ZERO () RESULT(A)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      A = .FALSE.
      RETURN 
      END 
      PROGRAM P
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER F
      LOGICAL ZERO
      WRITE (6, *) F(3.7), ZERO()
      STOP 
      END 
