      PROGRAM INC
      INCLUDE 'blk.inc'
      INTEGER I
      X = 0.0
      DO 10 I = 1, 3
         X = X + I
   10 CONTINUE
      PRINT *, X
      END
