C     Products whose result array is also an operand: each loop reads
C     elements the nest has already changed, so the nests stay loops.
      PROGRAM MMALIAS
      REAL A(30,30), C(30,30)
      INTEGER I, J, K
      DO 10 J = 1, 30
      DO 10 I = 1, 30
        A(I,J) = REAL(MOD(I*J,7)+1)*0.01
        C(I,J) = REAL(MOD(I+J,4)+1)*0.01
   10 CONTINUE
      DO 20 J = 1, 30
      DO 20 I = 1, 30
      DO 20 K = 1, 30
        C(I,J) = C(I,J) + A(K,I)*C(K,J)
   20 CONTINUE
      WRITE (6, 100) C(1,1), C(30,30), C(5,7)
      DO 30 J = 1, 30
      DO 30 I = 1, 30
      DO 30 K = 1, 30
        A(I,J) = A(I,J) + A(I,K)*C(K,J)
   30 CONTINUE
      WRITE (6, 100) A(1,1), A(30,30), A(5,7)
  100 FORMAT (1X, 3ES14.5)
      END
