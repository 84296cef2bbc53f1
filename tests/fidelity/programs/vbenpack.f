      PROGRAM VBENPACK
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S341(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S342(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S343(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S351(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S352(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S353(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S421(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4211(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1421(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S422(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S423(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S424(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S431(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4311(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S491(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4112(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4113(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4114(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4115(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4116(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4117(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S4121(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S341(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = 0
      DO 10 I = 1, N
         IF (B(I) .GT. 0.0) THEN
            J = J + 1
            A(J) = B(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S341')
      END
      SUBROUTINE S342(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = 0
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            J = J + 1
            A(I) = B(J)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S342')
      END
      SUBROUTINE S343(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      K = 0
      DO 20 I = 1, N
         DO 10 J = 1, N
            IF (BB(J,I) .GT. 0.0) THEN
               K = K + 1
               FLAT(K) = AA(J,I)
            ENDIF
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N*N,FLAT)
      CALL CHECK(CHKSUM,'S343')
      END
      SUBROUTINE S351(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL ALPHA
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      ALPHA = C(1)
      DO 10 I = 1, N, 5
         A(I) = A(I) + ALPHA*B(I)
         A(I+1) = A(I+1) + ALPHA*B(I+1)
         A(I+2) = A(I+2) + ALPHA*B(I+2)
         A(I+3) = A(I+3) + ALPHA*B(I+3)
         A(I+4) = A(I+4) + ALPHA*B(I+4)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S351')
      END
      SUBROUTINE S352(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL DOT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DOT = 0.0
      DO 10 I = 1, N, 5
         DOT = DOT + A(I)*B(I) + A(I+1)*B(I+1) + A(I+2)*B(I+2)
     *             + A(I+3)*B(I+3) + A(I+4)*B(I+4)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,DOT)
    1 CONTINUE
      CHKSUM = DOT
      CALL CHECK(CHKSUM,'S352')
      END
      SUBROUTINE S353(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL ALPHA
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      ALPHA = C(1)
      DO 10 I = 1, N, 5
         A(I) = A(I) + ALPHA*B(IP(I))
         A(I+1) = A(I+1) + ALPHA*B(IP(I+1))
         A(I+2) = A(I+2) + ALPHA*B(IP(I+2))
         A(I+3) = A(I+3) + ALPHA*B(IP(I+3))
         A(I+4) = A(I+4) + ALPHA*B(IP(I+4))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S353')
      END
      SUBROUTINE S421(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NEQ
      PARAMETER (NEQ = 80)
      REAL ARR(NEQ), XX(NEQ)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(1), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         XX(I) = ARR(I+1) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,XX)
      CALL CHECK(CHKSUM,'S421')
      END
      SUBROUTINE S4211(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL ARR(80), XX(80)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(1), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         XX(I) = ARR(I+1) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,XX)
      CALL CHECK(CHKSUM,'S4211')
      END
      SUBROUTINE S1421(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NEQ
      PARAMETER (NEQ = 80)
      REAL ARR(NEQ), XX(NEQ)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(41), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         B(I) = XX(I) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,B)
      CALL CHECK(CHKSUM,'S1421')
      END
      SUBROUTINE S422(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NEQ
      PARAMETER (NEQ = 80)
      REAL ARR(NEQ), XX(NEQ)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(4), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         XX(I) = ARR(I+8) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,XX)
      CALL CHECK(CHKSUM,'S422')
      END
      SUBROUTINE S423(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NEQ
      PARAMETER (NEQ = 80)
      REAL ARR(NEQ), XX(NEQ)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(41), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         ARR(I+1) = XX(I) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,ARR)
      CALL CHECK(CHKSUM,'S423')
      END
      SUBROUTINE S424(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NEQ
      PARAMETER (NEQ = 80)
      REAL ARR(NEQ), XX(NEQ)
      COMMON /CEQ/ ARR
      EQUIVALENCE (ARR(4), XX(1))
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      CALL EQINIT
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         XX(I+1) = ARR(I) + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,XX)
      CALL CHECK(CHKSUM,'S424')
      END
      SUBROUTINE S431(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER K1, K2
      DATA K1, K2 /1, 2/
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      K = 2*K1 - K2
      DO 10 I = 1, N
         A(I) = A(I+K) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S431')
      END
      SUBROUTINE S4311(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER KP
      PARAMETER (KP = 1)
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = A(I+KP) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4311')
      END
      SUBROUTINE S491(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
         A(IP(I)) = B(I) + C(I)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S491')
      END
      SUBROUTINE S4112(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      S = 2.0
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(IP(I))*S
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4112')
      END
      SUBROUTINE S4113(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
         A(IP(I)) = B(IP(I)) + C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4113')
      END
      SUBROUTINE S4114(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER N1
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      N1 = 1
      DO 1 NL = 1, NTIMES
      DO 10 I = N1, N
         K = IP(I)
         A(I) = B(I) + C(N-K+1)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4114')
      END
      SUBROUTINE S4115(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 10 I = 1, N
         SUM = SUM + A(I)*B(IP(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM
      CALL CHECK(CHKSUM,'S4115')
      END
      SUBROUTINE S4116(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      INTEGER IOFF, INC
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      INC = 1
      J = N/2
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 10 I = 1, N-1
         IOFF = INC*I
         SUM = SUM + A(IOFF)*AA(J,IP(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM
      CALL CHECK(CHKSUM,'S4116')
      END
      SUBROUTINE S4117(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         A(I) = B(I) + C(I/2)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4117')
      END
      SUBROUTINE S4121(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL F, X, Y
      F(X,Y) = X*Y
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + F(B(I),C(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S4121')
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
      SUBROUTINE EQINIT
      REAL ARR(80)
      COMMON /CEQ/ ARR
      INTEGER I
      DO 10 I = 1, 80
         ARR(I) = REAL(MOD(I*3,17) - 8) * 0.25
   10 CONTINUE
      END
