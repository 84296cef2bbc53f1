      SUBROUTINE SHORT(B)
      REAL B(6)
      INTEGER J
      DO 20 J = 1, 6
         B(J) = 0.0
   20 CONTINUE
      END
