      PROGRAM P
      INCLUDE 'defs.inc'
      REAL A(N)
      DO 10 I = 1, N
         A(I) = I * SCALE
   10 CONTINUE
      CALL SHOW(A)
      END

      SUBROUTINE SHOW(A)
      INCLUDE 'defs.inc'
      REAL A(N)
      PRINT *, A(N) / SCALE
      END
