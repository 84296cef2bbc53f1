C     A test already decided by the block IF around it.
      PROGRAM P2
      INTEGER ICZERO, I, K
      DO 60 I = 0, 2
      ICZERO = I
      IF (ICZERO .EQ. 0) THEN
         K = 1
      ELSE
         IF (ICZERO .EQ. 0) GO TO 50
         K = 2
      END IF
      WRITE (*,*) 'IN', K
   50 WRITE (*,*) I, K
   60 CONTINUE
      END
