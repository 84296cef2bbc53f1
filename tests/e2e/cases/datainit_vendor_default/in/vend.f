      PROGRAM MAIN
      INTEGER I
      DO 10 I = 1, 3
         CALL TICK
   10 CONTINUE
      END
      SUBROUTINE TICK
      INTEGER N /0/
      REAL A(3) /1.0, 2*2.0/
      N = N + 1
      A(N) = A(N) + 10.0
      PRINT *, N, A
      END
