      SUBROUTINE S(X, Y)
      IF (X .GT. 0) THEN
         GOTO 20
      END IF
      Y = 1.0
   20 CONTINUE
      END
