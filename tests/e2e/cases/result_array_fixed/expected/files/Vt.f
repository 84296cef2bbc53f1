C     FUNCTIONS OF FIXED-FORM INPUT WHOSE RESULT IS AN ARRAY: WITH
C     REGENERATED DECLARATIONS THE HEADING HAS NO TYPE AND THE RESULT IS
C     DECLARED AMONG THE LOCALS WITH ITS BOUNDS.
      FUNCTION TWICE (A, N) RESULT(R)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER N
      REAL A(N), R(N)
      INTEGER I
      DO I = 1, N
         R(I) = 2.0*A(I)
      END DO
      RETURN 
      END 
 
      FUNCTION SQUARES () RESULT(V)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER M
      PARAMETER (M = 3)
      INTEGER V(M)
      V(1) = 1
      V(2) = 4
      V(3) = 9
      RETURN 
      END 
 
      PROGRAM T
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTERFACE
      FUNCTION TWICE (A, N) RESULT(R)
      INTEGER N
      REAL A(N), R(N)
      END 
      FUNCTION SQUARES () RESULT(V)
      INTEGER V(3)
      END 
      END INTERFACE 
      REAL X(3), Y(3)
      INTEGER K(3)
      X(1) = 1.0
      X(2) = 2.0
      X(3) = 3.0
      Y = TWICE(X,3) - X
      WRITE (6, *) Y
      K = SQUARES()
      WRITE (6, *) K
      STOP 
      END 
