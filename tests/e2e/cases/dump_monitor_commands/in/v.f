      PROGRAM V
      REAL A(4), B(4)
      INTEGER I
      DO 10 I = 1, 4
        A(I) = I
 10   CONTINUE
      DO 20 I = 1, 4
        IF (A(I) .GT. 2.0) GO TO 15
        A(I) = -A(I)
 15     B(I) = A(I) + 1.0
 20   CONTINUE
      PRINT *, B
      END
