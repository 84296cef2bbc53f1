C     Copy-through: the concatenations of constants are folded, every
C     other line keeps its layout.
      PROGRAM REGION
      CHARACTER*8 C, D
      INTEGER I, K
      DATA K /0/
      DO 20 I = 1, 3
C        joined in the loop
         C = 'AB' // 'CD'
         IF (I .EQ. 2) GOTO 20
         IF (I .LT. 3) D = 'X' //
     &      'YZ'
         K = K +   I
         WRITE (6, 100) I, C, D
   20 CONTINUE
* the sum
      PRINT *, K
  100 FORMAT (1X, I3, 2A8)
      CALL SUB(1.5)
      CALL SUB2(2.5)
      STOP
      END
      SUBROUTINE SUB(X)
      REAL X, Y
      Y = X +
     &    1.0
      PRINT *, 'SUB', Y
      RETURN
      ENTRY SUB2(X)
      PRINT *, 'SUB2', X * 2.0
      RETURN
      END
