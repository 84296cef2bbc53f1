C     VARIABLES THAT ONLY A STATEMENT FUNCTION READS: THEIR ASSIGNMENTS
C     STAY (ALSO UNDER -O3, WHERE CONSTANTS ARE PROPAGATED).
      PROGRAM CPSFN
      INTEGER IFOS, ID, IV, IC, K, JA(5), JB, JF
      REAL A(5), F, X
      IFOS(ID) = ID + IV
      F(X) = X + A(2) + JA(3)
      JF(ID) = ID * JB
      IV = 3
      IC = IFOS(4)
      PRINT *, IC
      DO 10 K = 1, 5
      A(K) = K
      JA(K) = 2*K
   10 CONTINUE
      PRINT *, F(1.0)
      JB = 5
      DO 20 K = 1, 2
      PRINT *, JF(K)
   20 CONTINUE
      END
