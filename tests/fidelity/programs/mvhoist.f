C     Matrix-vector products that sum over the outer loop, whose outer
C     loop may hold a scalar that the inner sum reads: an element of the
C     vector, a scalar factor, integer and double precision operands, the
C     sum without the scalar; scalars that keep the loops as they are
C     (read after the nest, set from the target, set from the inner loop's
C     index).
      PROGRAM MVHOIS
      REAL A(8,7), X(7), Y(8), Z(7), XI, F, S
      INTEGER IA(8,7), IX(7), IY(8), IXI
      DOUBLE PRECISION DA(8,7), DX(7), DY(8), DXI
      INTEGER I, K
      DO 5 I = 1, 7
        X(I) = REAL(I) - 3.5
        IX(I) = 2*I - 7
        DX(I) = DBLE(I)*0.25D0
        Z(I) = 0.5
        DO 5 K = 1, 8
          A(K,I) = REAL(MOD(I*K, 7) - 3)
          IA(K,I) = MOD(I + 2*K, 5) - 2
          DA(K,I) = DBLE(K - I)*0.5D0
          Y(K) = 1.0
          IY(K) = K
          DY(K) = 2.0D0
    5 CONTINUE
      S = 1.5
C     the vector's element held in a scalar
      DO 20 I = 1, 7
        XI = X(I)
        DO 10 K = 1, 8
          Y(K) = Y(K) + A(K,I)*XI
   10   CONTINUE
   20 CONTINUE
      PRINT *, Y(1), Y(5), Y(8)
      DO 40 I = 1, 7
        IXI = IX(I)
        DO 30 K = 1, 8
          IY(K) = IY(K) + IA(K,I)*IXI
   30   CONTINUE
   40 CONTINUE
      PRINT *, IY(1), IY(5), IY(8)
      DO 60 I = 1, 7
        DXI = DX(I)
        DO 50 K = 1, 8
          DY(K) = DY(K) + DA(K,I)*DXI
   50   CONTINUE
   60 CONTINUE
      PRINT *, DY(1), DY(5), DY(8)
C     a scalar factor set in the outer loop
      DO 80 K = 1, 8
        F = S*2.0
        DO 70 I = 1, 7
          Y(K) = Y(K) + A(K,I)*Z(I)*F
   70   CONTINUE
   80 CONTINUE
      PRINT *, Y(1), Y(5), Y(8)
C     the same sum over the outer loop without the scalar
      DO 86 I = 1, 7
        DO 85 K = 1, 8
          IY(K) = IY(K) - IA(K,I)*IX(I)
   85   CONTINUE
   86 CONTINUE
      PRINT *, IY(1), IY(5), IY(8)
C     scalars that keep the loops
      DO 100 I = 1, 7
        XI = X(I)
        DO 90 K = 1, 8
          Y(K) = Y(K) + A(K,I)*XI
   90   CONTINUE
  100 CONTINUE
      PRINT *, Y(1), Y(5), Y(8), XI
      DO 120 I = 1, 7
        F = Y(I)
        DO 110 K = 1, 8
          Y(K) = Y(K) + A(K,I)*F
  110   CONTINUE
  120 CONTINUE
      PRINT *, Y(1), Y(5), Y(8)
      K = 3
      DO 140 I = 1, 7
        F = X(K)
        DO 130 K = 1, 7
          Y(K) = Y(K) + A(K,I)*F
  130   CONTINUE
  140 CONTINUE
      PRINT *, Y(1), Y(5), Y(8)
      END
