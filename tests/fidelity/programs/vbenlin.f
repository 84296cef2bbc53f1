      PROGRAM VBENLIN
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S000(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S111(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1111(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S112(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1112(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S113(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1113(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S114(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S115(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1115(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S116(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S118(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S119(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1119(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S121(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S131(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S132(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S000(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = B(I) + 1.0
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S000')
      END
      SUBROUTINE S111(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N, 2
         A(I) = A(I-1) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S111')
      END
      SUBROUTINE S1111(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N/2
         A(2*I) = C(I)*B(I) + D(I)*B(I) + C(I)*C(I) + D(I)*B(I)
     *          + D(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S1111')
      END
      SUBROUTINE S112(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = N-1, 1, -1
         A(I+1) = A(I) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S112')
      END
      SUBROUTINE S1112(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = N, 1, -1
         A(I) = B(I) + 1.0
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S1112')
      END
      SUBROUTINE S113(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         A(I) = A(1) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S113')
      END
      SUBROUTINE S1113(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(N/2) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S1113')
      END
      SUBROUTINE S114(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = 1, J-1
            AA(I,J) = AA(J,I) + BB(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S114')
      END
      SUBROUTINE S115(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = J+1, N
            A(I) = A(I) - AA(J,I)*A(J)*0.125
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S115')
      END
      SUBROUTINE S1115(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         DO 10 J = 1, N
            AA(I,J) = AA(I,J)*CC(J,I) + BB(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S1115')
      END
      SUBROUTINE S116(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-5, 5
         A(I) = A(I+1)*A(I)
         A(I+1) = A(I+2)*A(I+1)
         A(I+2) = A(I+3)*A(I+2)
         A(I+3) = A(I+4)*A(I+3)
         A(I+4) = A(I+5)*A(I+4)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S116')
      END
      SUBROUTINE S118(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 2, N
         DO 10 J = 1, I-1
            A(I) = A(I) + BB(J,I)*A(I-J)*0.125
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S118')
      END
      SUBROUTINE S119(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 2, N
         DO 10 I = 2, N
            AA(I,J) = AA(I-1,J-1) + BB(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S119')
      END
      SUBROUTINE S1119(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 2, N
         DO 10 I = 1, N
            AA(I,J) = AA(I,J-1) + BB(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S1119')
      END
      SUBROUTINE S121(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         J = I + 1
         A(I) = A(J) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S121')
      END
      SUBROUTINE S131(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER M
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      M = 1
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = A(I+M) + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S131')
      END
      SUBROUTINE S132(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER M
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      M = 1
      J = M
      K = M + 1
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         AA(I,J) = AA(I-1,K) + B(I)*C(K)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S132')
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
