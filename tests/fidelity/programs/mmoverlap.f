C     Products that stay loops: a target that is also an operand (the
C     loop reads values it wrote before), and a reversed index (a
C     section with a negative stride is not handed to MATMUL).
      PROGRAM MMOVLP
      REAL A(10,10), B(10,10), C(10,10), X(10), Y(10)
      INTEGER I, J, K
      DO 5 J = 1, 10
        X(J) = REAL(MOD(J,3))
        Y(J) = REAL(MOD(J,4))
      DO 5 I = 1, 10
        A(I,J) = REAL(MOD(I+2*J,3)) - 1.0
        B(I,J) = REAL(I-J)
        C(I,J) = 1.0
    5 CONTINUE
      DO 10 I = 1, 10
        DO 10 K = 1, 10
          Y(I) = Y(I) + A(I,K)*Y(K)
   10 CONTINUE
      PRINT *, Y(1), Y(10), Y(4)
      DO 20 J = 1, 10
      DO 20 I = 1, 10
        DO 20 K = 1, 10
          B(I,J) = B(I,J) + A(I,K)*B(K,J)
   20 CONTINUE
      PRINT *, B(1,1), B(10,10), B(4,7)
      DO 30 J = 1, 10
      DO 30 I = 1, 10
        DO 30 K = 1, 10
          C(I,J) = C(I,J) + A(I,11-K)*B(K,J)
   30 CONTINUE
      PRINT *, C(1,1), C(10,10), C(3,7)
      DO 40 I = 1, 10
        DO 40 K = 1, 10
          Y(11-I) = Y(11-I) + A(I,K)*X(K)
   40 CONTINUE
      PRINT *, Y(1), Y(10), Y(4)
      END
