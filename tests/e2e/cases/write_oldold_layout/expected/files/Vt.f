      PROGRAM P
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER I
      REAL A(10)
      DO I = 1, 10
         IF (I .GT. 5) THEN
            A(I) = 1.0
         ELSE
            A(I) = 2.0
         ENDIF
         IF (I .EQ. 10) GO TO 20
      END DO
   20 CONTINUE
      WRITE (6, *) A
      STOP 
      END 
