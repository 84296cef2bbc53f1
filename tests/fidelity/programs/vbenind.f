      PROGRAM VBENIND
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S122(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S123(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S124(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S125(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S126(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S127(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S128(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S141(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S151(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S152(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S153(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S154(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S155(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S453(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S156(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S122(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER N1, N3
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      N1 = 1
      N3 = 3
      DO 1 NL = 1, NTIMES
      J = 1
      K = 0
      DO 10 I = N1, N, N3
         K = K + J
         A(I) = A(I) + B(N-K+1)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S122')
      END
      SUBROUTINE S123(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = 0
      DO 10 I = 1, N/2
         J = J + 1
         A(J) = B(I) + D(I)*E(I)
         IF (C(I) .GT. 1.0) THEN
            J = J + 1
            A(J) = C(I) + D(I)*E(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S123')
      END
      SUBROUTINE S124(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
            A(J) = B(I) + D(I)*E(I)
         ELSE
            J = J + 1
            A(J) = C(I) + D(I)*E(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S124')
      END
      SUBROUTINE S125(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
            K = K + 1
            FLAT(K) = AA(J,I) + BB(J,I)*CC(J,I)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N*N,FLAT)
      CALL CHECK(CHKSUM,'S125')
      END
      SUBROUTINE S126(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      K = 1
      DO 20 I = 1, N
         DO 10 J = 2, N
            BB(J,I) = BB(J-1,I) + FLAT(K)*CC(J,I)*0.0625
            K = K + 1
   10    CONTINUE
         K = K + 1
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,BB)
      CALL CHECK(CHKSUM,'S126')
      END
      SUBROUTINE S127(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = 0
      DO 10 I = 1, N/2
         J = J + 1
         A(J) = B(I) + C(I)*D(I)
         J = J + 1
         A(J) = B(I) + D(I)*E(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S127')
      END
      SUBROUTINE S128(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = 0
      DO 10 I = 1, N/2
         K = J + 1
         A(I) = B(K) - D(I)
         J = K + 1
         B(K) = A(I) + C(K)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S128')
      END
      SUBROUTINE S141(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER IP(40)
      REAL FLAT(1600)
      COMMON /CIND/ IP, FLAT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         K = I*(I-1)/2 + I
         DO 10 J = I, N
            FLAT(K) = FLAT(K) + BB(I,J)
            K = K + J
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N*N,FLAT)
      CALL CHECK(CHKSUM,'S141')
      END
      SUBROUTINE S151(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      CALL S151S(A, B, N, 1)
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S151')
      END
      SUBROUTINE S152(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         B(I) = D(I)*E(I)
         CALL S152S(A, B, C, I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S152')
      END
      SUBROUTINE S153(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      I = 0
   10 I = I + 1
      A(I) = B(I) + C(I)
      IF (I .LT. N) GO TO 10
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S153')
      END
      SUBROUTINE S154(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      I = 1
   10 IF (I .GT. N) GO TO 20
      A(I) = B(I)*C(I) + D(I)
      I = I + 1
      GO TO 10
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S154')
      END
      SUBROUTINE S155(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      K = 0
      DO 10 I = 1, N
         K = K + 2
         A(I) = B(I) * REAL(K)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S155')
      END
      SUBROUTINE S453(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL S
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      S = 0.0
      DO 10 I = 1, N
         S = S + 2.0
         A(I) = S*B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S453')
      END
      SUBROUTINE S156(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      K = N
      DO 10 I = 1, N
         A(I) = B(K) + C(I)
         K = K - 1
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S156')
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
      SUBROUTINE S151S(A, B, N, M)
      INTEGER N, M, I
      REAL A(N), B(N)
      DO 10 I = 1, N-1
         A(I) = A(I+M) + B(I)
   10 CONTINUE
      END
      SUBROUTINE S152S(A, B, C, I)
      INTEGER I
      REAL A(*), B(*), C(*)
      A(I) = A(I) + B(I)*C(I)
      END
