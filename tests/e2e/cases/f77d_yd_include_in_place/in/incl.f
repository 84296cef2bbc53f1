      PROGRAM INCL
C     The include file is fixed form: a comment line and a continuation
      INCLUDE 'dims.inc'
      INTEGER I
      SCALE = 2.5
      DO 10 I = 1, N
         W(I) = I * SCALE
   10 CONTINUE
      PRINT *, W(N), SCALE
      END
