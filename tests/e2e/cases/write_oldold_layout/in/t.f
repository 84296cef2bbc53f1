      PROGRAM P
      INTEGER I
      REAL A(10)
      DO 10 I = 1, 10
      IF (I .GT. 5) THEN
      A(I) = 1.0
      ELSE
      A(I) = 2.0
      END IF
      IF (I .EQ. 10) GOTO 20
   10 CONTINUE
   20 PRINT *, A
      STOP
      END
