      PROGRAM P
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      REAL SQ, A, B
      SQ(A) = A*A
      WRITE (6, *) 2.0*2.0
      B = 3.0
      WRITE (6, *) B*B
      CALL CHK(3, 4)
      STOP 
      END 
      SUBROUTINE CHK(I, J)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER I, J, X, Y, K
      LOGICAL INORD
      INORD(X,Y) = X .LE. Y
      K = I + J
      X = K
      WRITE (6, *) I.LE.J, J.LE.I, X
      RETURN 
      END 
