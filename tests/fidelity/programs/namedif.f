      PROGRAM NAMEDIF
C     Block IFs on one condition, some of them named constructs, in a
C     loop and outside it.
      REAL A(5), B(5), X
      INTEGER I, N
      N = 5
      X = 1.0
      DO 10 I = 1, N
         A(I) = 0.0
         B(I) = 0.0
   10 CONTINUE
      DO 20 I = 1, N
         IF (X .GT. 0.0) THEN
            A(I) = REAL(I)
         ENDIF
         L2: IF (X .GT. 0.0) THEN
            B(I) = 2.0 * REAL(I)
         ENDIF L2
   20 CONTINUE
      L3: IF (X .LT. 0.0) THEN
         A(1) = -1.0
      ENDIF L3
      IF (X .LT. 0.0) THEN
         B(1) = -1.0
      ENDIF
      WRITE (6, 100) (A(I), I = 1, N), (B(I), I = 1, N)
  100 FORMAT (1X, 10F6.1)
      END
