C     Matrix products written as MATMUL: a scaled start of the
C     accumulator, a zero nest before the product, scalar factors, the
C     transposed operand, integer and double precision operands, a
C     matrix-vector product, and a product that overwrites an operand.
      PROGRAM MMSTRT
      REAL A(12,12), B(12,12), C(12,12), X(12), Y(12), S, T
      INTEGER IA(12,12), IB(12,12), IC(12,12)
      DOUBLE PRECISION DA(12,12), DB(12,12), DC(12,12)
      INTEGER I, J, K
      DO 5 J = 1, 12
        X(J) = REAL(J - 6)
        Y(J) = 1.0
        DO 5 I = 1, 12
          A(I,J) = REAL(MOD(I*J, 7) - 3)
          B(I,J) = REAL(I - J)*0.5
          C(I,J) = REAL(I + J)
          IA(I,J) = MOD(I + 2*J, 5) - 2
          IB(I,J) = I - J
          DA(I,J) = DBLE(I)*0.25D0
          DB(I,J) = DBLE(MOD(J, 4))
          DC(I,J) = 1.0D0
    5 CONTINUE
      S = 2.0
      T = 0.5
C     C = 2*C before the sum over K
      DO 10 J = 1, 12
      DO 10 I = 1, 12
        C(I,J) = 2.0*C(I,J)
        DO 10 K = 1, 12
          C(I,J) = C(I,J) + A(I,K)*B(K,J)
   10 CONTINUE
      PRINT *, C(1,1), C(12,12), C(3,7)
C     a zero nest, then the accumulation
      DO 20 J = 1, 12
      DO 20 I = 1, 12
        C(I,J) = 0.0
   20 CONTINUE
      DO 21 J = 1, 12
      DO 21 I = 1, 12
      DO 21 K = 1, 12
        C(I,J) = C(I,J) + A(I,K)*B(J,K)
   21 CONTINUE
      PRINT *, C(1,1), C(12,12), C(3,7)
C     scalar factors on both sides of the operands
      DO 30 J = 1, 12
      DO 30 I = 1, 12
      DO 30 K = 1, 12
        C(I,J) = C(I,J) + S*A(I,K)*T*B(K,J)
   30 CONTINUE
      PRINT *, C(1,1), C(12,12), C(3,7)
      DO 40 J = 1, 12
      DO 40 I = 1, 12
        IC(I,J) = 0
        DO 40 K = 1, 12
          IC(I,J) = IC(I,J) + IA(I,K)*IB(K,J)
   40 CONTINUE
      PRINT *, IC(1,1), IC(12,12), IC(3,7)
      DO 50 J = 1, 12
      DO 50 I = 1, 12
        DC(I,J) = 3.0D0*DC(I,J)
        DO 50 K = 1, 12
          DC(I,J) = DC(I,J) + 2*DA(I,K)*DB(K,J)
   50 CONTINUE
      PRINT *, DC(1,1), DC(12,12), DC(3,7)
      DO 60 I = 1, 12
      DO 60 K = 1, 12
        Y(I) = Y(I) + A(I,K)*X(K)
   60 CONTINUE
      PRINT *, Y(1), Y(7), Y(12)
C     the target is an operand: it stays a loop
      DO 70 J = 1, 12
      DO 70 I = 1, 12
      DO 70 K = 1, 12
        A(I,J) = A(I,J) + A(I,K)*B(K,J)
   70 CONTINUE
      PRINT *, A(1,1), A(12,12), A(3,7)
      END
