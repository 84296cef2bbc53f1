      PROGRAM VBENVEC
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL VA(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VAG(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VAS(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VIF(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VPV(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VTV(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VPVTV(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VPVTS(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VPVPV(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VTVTV(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VSUMR(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VDOTR(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL VBOR(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S451(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S452(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S454(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S455(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S456(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S457(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S458(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S459(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S460(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S461(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S462(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE VA(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VA')
      END
      SUBROUTINE VAG(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = B(IP(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VAG')
      END
      SUBROUTINE VAS(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(IP(I)) = B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VAS')
      END
      SUBROUTINE VIF(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (B(I) .GT. 0.0) A(I) = B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VIF')
      END
      SUBROUTINE VPV(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VPV')
      END
      SUBROUTINE VTV(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I)*B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VTV')
      END
      SUBROUTINE VPVTV(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VPVTV')
      END
      SUBROUTINE VPVTS(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      S = 2.5
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(I)*S
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VPVTS')
      END
      SUBROUTINE VPVPV(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(I) + C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VPVPV')
      END
      SUBROUTINE VTVTV(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I)*B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VTVTV')
      END
      SUBROUTINE VSUMR(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 10 I = 1, N
         SUM = SUM + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM
      CALL CHECK(CHKSUM,'VSUMR')
      END
      SUBROUTINE VDOTR(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL DOT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DOT = 0.0
      DO 10 I = 1, N
         DOT = DOT + A(I)*B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,DOT)
    1 CONTINUE
      CHKSUM = DOT
      CALL CHECK(CHKSUM,'VDOTR')
      END
      SUBROUTINE VBOR(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL A1, B1, C1, D1, S1
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A1 = A(I)
         B1 = B(I)
         C1 = C(I)
         D1 = D(I)
         S1 = A1*B1*C1 + A1*B1*D1 + A1*C1*D1 + B1*C1*D1
         A(I) = S1*E(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'VBOR')
      END
      SUBROUTINE S451(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = SIN(B(I)) + COS(C(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S451')
      END
      SUBROUTINE S452(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = B(I) + C(I)*REAL(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S452')
      END
      SUBROUTINE S454(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = SQRT(C(I)) + ABS(B(I)) + MAX(D(I), E(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S454')
      END
      SUBROUTINE S455(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = SIGN(C(I), B(I)) + MIN(B(I), 0.5)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S455')
      END
      SUBROUTINE S456(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = 1, N
            AA(I,J) = BB(I,J)*2.0 + CC(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S456')
      END
      SUBROUTINE S457(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = 1, N
            AA(I,J) = AA(I,J) + B(I)*C(J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S457')
      END
      SUBROUTINE S458(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         DO 10 J = 1, N
            AA(I,J) = BB(J,I)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S458')
      END
      SUBROUTINE S459(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = 0.0
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S459')
      END
      SUBROUTINE S460(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         S = 0.0
         DO 10 I = 1, N
            S = S + AA(I,J)*B(I)
   10    CONTINUE
         A(J) = S
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S460')
      END
      SUBROUTINE S461(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = 1, N
            A(I) = A(I) + AA(I,J)*B(J)*0.125
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S461')
      END
      SUBROUTINE S462(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = B(I)
         B(I) = C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S462')
      END
      SUBROUTINE INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER LD, N, I, J
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      DO 10 I = 1, N
         A(I) = REAL(MOD(I*7,11) - 5) * 0.25
         B(I) = REAL(MOD(I*5,13) - 6) * 0.125
         C(I) = REAL(MOD(I*3,7) + 1) * 0.5
         D(I) = REAL(MOD(I,5) - 2) * 0.5
         E(I) = REAL(MOD(I*11,9) + 1) * 0.25
         IP(I) = MOD(I*7,N) + 1
   10 CONTINUE
      DO 30 J = 1, N
         DO 20 I = 1, LD
            AA(I,J) = REAL(MOD(I+2*J,9) - 4) * 0.25
            BB(I,J) = REAL(MOD(I*J,7)) * 0.125
            CC(I,J) = REAL(MOD(I+J,5) + 1) * 0.5
   20    CONTINUE
   30 CONTINUE
      DO 40 I = 1, LD*N
         FLAT(I) = REAL(MOD(I,13) - 6) * 0.5
   40 CONTINUE
      END
      SUBROUTINE DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,S)
      INTEGER LD, N
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N), S
      IF (S .LT. -1.0E30) A(1) = S
      END
      REAL FUNCTION CS1D(N,A)
      INTEGER N, I
      REAL A(N)
      CS1D = 0.0
      DO 10 I = 1, N
         CS1D = CS1D + A(I) * REAL(MOD(I,4) + 1)
   10 CONTINUE
      END
      REAL FUNCTION CS2D(LD,N,AA)
      INTEGER LD, N, I, J
      REAL AA(LD,N)
      CS2D = 0.0
      DO 20 J = 1, N
         DO 10 I = 1, N
            CS2D = CS2D + AA(I,J) * REAL(MOD(I+J,3) + 1)
   10    CONTINUE
   20 CONTINUE
      END
      SUBROUTINE CHECK(S, NAME)
      REAL S
      CHARACTER*(*) NAME
      WRITE (6, 100) NAME, S
  100 FORMAT (1X, A6, 1PE13.5)
      END
