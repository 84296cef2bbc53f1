      SUBROUTINE S(N)
      GOTO 20
      DO 10 I = 1, N
   20    X = I
   10 CONTINUE
      END
