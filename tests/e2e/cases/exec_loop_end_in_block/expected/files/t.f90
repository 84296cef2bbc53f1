      SUBROUTINE S(N)
      DO 10 I = 1, N
         IF (I .GT. 2) THEN
   10    CONTINUE
         END IF
      END
