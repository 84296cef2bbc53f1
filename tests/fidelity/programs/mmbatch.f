C     Matrix products over a batch of matrices: the loop over the batch
C     stays around the MATMUL statement (a loop with an offset start and
C     reversed subscripts in it, its index read afterwards), with integer
C     and double precision operands, and a matrix-vector sum per batch.
      PROGRAM MMBTCH
      REAL A(6,5,9), B(5,6,9), C(6,6,9), Y(6,9), X(5,9)
      INTEGER IA(6,5,9), IB(5,6,9), IC(6,6,9)
      DOUBLE PRECISION DA(6,5,9), DB(5,6,9), DC(6,6,9)
      INTEGER I, J, K, L
      DO 5 L = 1, 9
      DO 5 J = 1, 6
      DO 4 K = 1, 5
        X(K,L) = REAL(K*L - 4)
        A(J,K,L) = REAL(MOD(K*J+L, 7) - 3)
        B(K,J,L) = REAL(K - J + L)*0.5
        IA(J,K,L) = MOD(J + 2*K + L, 5) - 2
        IB(K,J,L) = K - J + L
        DA(J,K,L) = DBLE(J)*0.25D0 - DBLE(K*L)
        DB(K,J,L) = DBLE(MOD(J*K + L, 4)) + 0.5D0
    4 CONTINUE
      Y(J,L) = 0.5
      DO 5 I = 1, 6
        C(I,J,L) = 1.0
        IC(I,J,L) = I - L
        DC(I,J,L) = 0.5D0
    5 CONTINUE
      DO 10 L = 1, 9
      DO 10 J = 1, 6
      DO 10 I = 1, 6
      DO 10 K = 1, 5
        C(I,J,L) = C(I,J,L) + A(I,K,L)*B(K,J,L)
   10 CONTINUE
      PRINT *, C(1,1,1), C(6,6,2), C(3,5,3), C(2,2,8), C(4,4,9)
      DO 20 L = 2, 9
      DO 20 J = 1, 6
      DO 20 I = 1, 6
      DO 20 K = 1, 5
        C(I,J,L-1) = C(I,J,L-1) + A(I,K,L)*B(K,J,11-L)
   20 CONTINUE
      PRINT *, C(1,1,1), C(6,6,2), C(3,5,3), C(2,2,8), C(4,4,9), L
      DO 30 L = 1, 9
      DO 30 J = 1, 6
      DO 30 I = 1, 6
      DO 30 K = 1, 5
        IC(I,J,L) = IC(I,J,L) + IA(I,K,L)*IB(K,J,L)
   30 CONTINUE
      PRINT *, IC(1,1,1), IC(6,6,2), IC(3,5,3), IC(2,2,8), IC(4,4,9)
      DO 40 L = 1, 9
      DO 40 J = 1, 6
      DO 40 I = 1, 6
      DO 40 K = 1, 5
        DC(I,J,L) = DC(I,J,L) + DA(I,K,L)*DB(K,J,L)
   40 CONTINUE
      PRINT *, DC(1,1,1), DC(6,6,2), DC(3,5,3), DC(2,2,8), DC(4,4,9)
      DO 50 L = 1, 9, 2
      DO 50 I = 1, 6
      DO 50 K = 1, 5
        Y(I,L) = Y(I,L) + A(I,K,L)*X(K,L)
   50 CONTINUE
      PRINT *, Y(1,1), Y(6,9), Y(3,3), Y(2,2)
      END
