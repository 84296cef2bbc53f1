C     AN INTEGER SCALAR OF THE LOOP INDICES (K = I + 2*J) ADDED TO A REAL
C     ARRAY IN A NEST: UNDER -XR ITS VALUE MUST STILL BE SUMMED AS AN
C     INTEGER BEFORE THE ONE REAL ADDITION.
      PROGRAM XRINTS
      INTEGER IA(6,5), IB(6,5), I, J, K, N, M
      REAL A(6,5)
      N = 6
      M = 5
      DO 10 J = 1, M
      DO 10 I = 1, N
      IA(I,J) = I*J
      IB(I,J) = I + J
      A(I,J) = REAL(I) / J
   10 CONTINUE
      DO 20 J = 1, M
      DO 20 I = 1, N
      K = I + 2*J
      IA(I,J) = K*IB(I,J) + MOD(K, 3)
      A(I,J) = A(I,J) + K
   20 CONTINUE
      PRINT *, IA
      PRINT *, A
      DO 30 J = 2, M
      DO 30 I = 1, N
      IB(I,J) = IB(I,J-1) + I*J
   30 CONTINUE
      PRINT *, IB
      END
