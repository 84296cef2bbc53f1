C     Loops closed by IF-GOTO: an exit test at the top, the increment
C     first, and an arithmetic IF closing the loop.
      PROGRAM P4A
      REAL A(10)
      INTEGER I, N
      N = 10
      DO 5 I = 1, N
         A(I) = REAL(6 - I)
    5 CONTINUE
      I = 1
   10 IF (A(I).LT.0.) GO TO 20
      I=I+1
      IF (I.LE.N) GO TO 10
   20 WRITE (*,*) I
      I = 0
   30 I = I + 1
      IF (I .GT. N) GO TO 40
      A(I) = A(I) * 2.0
      GO TO 30
   40 WRITE (*,*) A
      I = 1
  500 A(I) = A(I) + 1.0
      I = I + 1
      IF (I - 8) 500, 500, 530
  530 WRITE (*,*) I, A
      END
