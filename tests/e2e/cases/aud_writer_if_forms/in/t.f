      SUBROUTINE S(X, Y, N)
      REAL X, Y
      INTEGER N
      LOGICAL OP
      IF (X .GT. Y) THEN
         X = Y
      END IF
      IF (X .LT. 0.0) THEN
      END IF
      IF (N .EQ. 0) THEN
         GO TO 20
      END IF
      IF (N .GT. 5) THEN
         INQUIRE (UNIT=N, OPENED=OP)
      END IF
      IF (N .GT. 1) THEN
         X = 1.0
         Y = 2.0
      ELSE IF (N .LT. -1) THEN
      ELSE
         Y = 3.0
      END IF
   20 PRINT *, X, Y
      END
