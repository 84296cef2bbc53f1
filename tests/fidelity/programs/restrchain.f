C     IF-GOTOs to two labels, the last test a plain GO TO.
      PROGRAM P3
      INTEGER I, J, K, L
      DO 50 I = 1, 3
      DO 50 J = 1, 3
      IF (I .EQ. J) GO TO 20
      IF (I .GT. 2) GO TO 10
      IF (J .GT. 2) GO TO 10
      GO TO 20
   10 K = I + J
      GO TO 30
   20 K = I - J
   30 WRITE (*,*) I, J, K
   50 CONTINUE
      END
