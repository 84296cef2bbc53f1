C     -O3 -xR -eC: the nests are fused and an index vector of the inner
C     loop is allocated in the outer loop; it is freed there, once.
      PROGRAM FZ
      INTEGER IA(6,5), I, J, K
      REAL A(6,5)
      DO 10 J = 1, 5
      DO 10 I = 1, 6
      IA(I,J) = I*J
      A(I,J) = REAL(I) / J
   10 CONTINUE
      DO 20 J = 1, 5
      DO 20 I = 1, 6
      K = I + 2*J
      A(I,J) = A(I,J) + K
   20 CONTINUE
      PRINT *, IA
      PRINT *, A
      END
