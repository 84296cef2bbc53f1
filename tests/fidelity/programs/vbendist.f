      PROGRAM VBENDIST
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S231(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S232(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1232(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S233(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2233(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S235(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S241(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S242(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S243(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S244(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1244(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2244(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2101(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2102(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2111(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2275(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1251(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S231(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         DO 10 J = 2, N
            AA(I,J) = AA(I,J-1) + BB(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S231')
      END
      SUBROUTINE S232(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 2, N
         DO 10 I = 2, J
            AA(I,J) = AA(I-1,J)*AA(I-1,J)*0.5 + BB(I,J)*0.5
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S232')
      END
      SUBROUTINE S1232(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = J, N
            AA(I,J) = BB(I,J) + CC(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S1232')
      END
      SUBROUTINE S233(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 30 I = 2, N
         DO 10 J = 2, N
            AA(J,I) = AA(J-1,I) + CC(J,I)
   10    CONTINUE
         DO 20 J = 2, N
            BB(J,I) = BB(J,I-1) + CC(J,I)
   20    CONTINUE
   30 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA) + CS2D(LD,N,BB)
      CALL CHECK(CHKSUM,'S233')
      END
      SUBROUTINE S2233(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 30 I = 2, N
         DO 10 J = 2, N
            AA(J,I) = AA(J-1,I) + CC(J,I)
   10    CONTINUE
         DO 20 J = 2, N
            BB(I,J) = BB(I-1,J) + CC(I,J)
   20    CONTINUE
   30 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA) + CS2D(LD,N,BB)
      CALL CHECK(CHKSUM,'S2233')
      END
      SUBROUTINE S235(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         A(I) = A(I) + B(I)*C(I)
         DO 10 J = 2, N
            AA(J,I) = AA(J-1,I) + BB(J,I)*A(I)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA) + CS1D(N,A)
      CALL CHECK(CHKSUM,'S235')
      END
      SUBROUTINE S241(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = B(I)*C(I)*D(I)
         B(I) = A(I)*A(I+1)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S241')
      END
      SUBROUTINE S242(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S1, S2
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      S1 = 1.0
      S2 = 2.0
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         A(I) = A(I-1) + S1 + S2 + B(I) + C(I) + D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S242')
      END
      SUBROUTINE S243(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = B(I) + C(I)*D(I)
         B(I) = A(I) + D(I)*E(I)
         A(I) = B(I) + A(I+1)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S243')
      END
      SUBROUTINE S244(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = B(I) + C(I)*D(I)
         B(I) = C(I) + B(I)
         A(I+1) = B(I) + A(I+1)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S244')
      END
      SUBROUTINE S1244(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I) = B(I) + C(I)*C(I) + B(I)*B(I) + C(I)
         D(I) = A(I) + A(I+1)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,D)
      CALL CHECK(CHKSUM,'S1244')
      END
      SUBROUTINE S2244(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N-1
         A(I+1) = B(I) + E(I)
         A(I) = B(I) + C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S2244')
      END
      SUBROUTINE S2101(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         AA(I,I) = AA(I,I) + BB(I,I)*CC(I,I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S2101')
      END
      SUBROUTINE S2102(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         DO 10 J = 1, N
            AA(J,I) = 0.0
   10    CONTINUE
         AA(I,I) = 1.0
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S2102')
      END
      SUBROUTINE S2111(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 J = 2, N
         DO 10 I = 2, N
            AA(I,J) = (AA(I-1,J) + AA(I,J-1))/1.9
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S2111')
      END
      SUBROUTINE S2275(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         DO 10 J = 1, N
            AA(J,I) = AA(J,I) + BB(J,I)*CC(J,I)
   10    CONTINUE
         A(I) = B(I) + C(I)*D(I)
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA) + CS1D(N,A)
      CALL CHECK(CHKSUM,'S2275')
      END
      SUBROUTINE S1251(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         S = B(I) + C(I)
         B(I) = A(I) + D(I)
         A(I) = S*E(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S1251')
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
