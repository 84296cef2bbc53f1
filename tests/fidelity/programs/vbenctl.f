      PROGRAM VBENCTL
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S271(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S272(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S273(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S274(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S275(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S276(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S277(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S278(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S279(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1279(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2710(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2711(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S2712(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S441(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S442(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S443(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S481(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S482(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S1162(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S271(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (B(I) .GT. 0.0) A(I) = A(I) + B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S271')
      END
      SUBROUTINE S272(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL T
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      T = 1.0
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (E(I) .GE. T) THEN
            A(I) = A(I) + C(I)*D(I)
            B(I) = B(I) + C(I)*C(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S272')
      END
      SUBROUTINE S273(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + D(I)*E(I)
         IF (A(I) .LT. 0.0) B(I) = B(I) + D(I)*E(I)
         C(I) = C(I) + A(I)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B) + CS1D(N,C)
      CALL CHECK(CHKSUM,'S273')
      END
      SUBROUTINE S274(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = C(I) + E(I)*D(I)
         IF (A(I) .GT. 0.0) THEN
            B(I) = A(I) + B(I)
         ELSE
            A(I) = D(I)*E(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S274')
      END
      SUBROUTINE S275(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N
         IF (AA(1,I) .GT. 0.0) THEN
            DO 10 J = 2, N
               AA(J,I) = AA(J-1,I) + BB(J,I)*CC(J,I)
   10       CONTINUE
         ENDIF
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS2D(LD,N,AA)
      CALL CHECK(CHKSUM,'S275')
      END
      SUBROUTINE S276(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER MID
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      MID = N/2
      DO 10 I = 1, N
         IF (I .LT. MID) THEN
            A(I) = A(I) + B(I)*C(I)
         ELSE
            A(I) = A(I) + B(I)*D(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S276')
      END
      SUBROUTINE S277(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 20 I = 1, N-1
         IF (A(I) .GE. 0.0) GO TO 20
         IF (B(I) .GE. 0.0) GO TO 30
         A(I) = A(I) + C(I)*D(I)
   30    B(I+1) = C(I) + D(I)*E(I)
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S277')
      END
      SUBROUTINE S278(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) GO TO 20
         B(I) = -B(I) + D(I)*E(I)
         GO TO 30
   20    C(I) = -C(I) + D(I)*E(I)
   30    A(I) = B(I) + C(I)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B) + CS1D(N,C)
      CALL CHECK(CHKSUM,'S278')
      END
      SUBROUTINE S279(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) GO TO 20
         B(I) = -B(I) + D(I)*D(I)
         IF (B(I) .LE. A(I)) GO TO 30
         C(I) = C(I) + D(I)*E(I)
         GO TO 30
   20    C(I) = -C(I) + E(I)*E(I)
   30    A(I) = B(I) + C(I)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B) + CS1D(N,C)
      CALL CHECK(CHKSUM,'S279')
      END
      SUBROUTINE S1279(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) THEN
            IF (B(I) .GT. A(I)) THEN
               C(I) = C(I) + D(I)*E(I)
            ENDIF
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,C)
      CALL CHECK(CHKSUM,'S1279')
      END
      SUBROUTINE S2710(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      X = 1.0
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (A(I) .GT. B(I)) THEN
            A(I) = A(I) + B(I)*D(I)
            IF (N .GT. 10) THEN
               C(I) = C(I) + D(I)*D(I)
            ELSE
               C(I) = D(I)*E(I) + 1.0
            ENDIF
         ELSE
            B(I) = A(I) + E(I)*E(I)
            IF (X .GT. 0.0) THEN
               C(I) = A(I) + D(I)*D(I)
            ELSE
               C(I) = C(I) + E(I)*E(I)
            ENDIF
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B) + CS1D(N,C)
      CALL CHECK(CHKSUM,'S2710')
      END
      SUBROUTINE S2711(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (B(I) .NE. 0.0) A(I) = A(I) + B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S2711')
      END
      SUBROUTINE S2712(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (A(I) .GT. B(I)) A(I) = A(I) + B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S2712')
      END
      SUBROUTINE S441(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 40 I = 1, N
         IF (D(I)) 10, 20, 30
   10    A(I) = A(I) + B(I)*C(I)
         GO TO 40
   20    A(I) = A(I) + B(I)*B(I)
         GO TO 40
   30    A(I) = A(I) + C(I)*C(I)
   40 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S441')
      END
      SUBROUTINE S442(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 50 I = 1, N
         GO TO (15, 20, 30, 40) MOD(I,4) + 1
   15    A(I) = A(I) + B(I)*B(I)
         GO TO 50
   20    A(I) = A(I) + C(I)*C(I)
         GO TO 50
   30    A(I) = A(I) + D(I)*D(I)
         GO TO 50
   40    A(I) = A(I) + E(I)*E(I)
   50 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S442')
      END
      SUBROUTINE S443(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 50 I = 1, N
         IF (D(I) .LE. 0.0) GO TO 20
         A(I) = A(I) + B(I)*C(I)
         GO TO 50
   20    A(I) = A(I) + B(I)*B(I)
   50 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S443')
      END
      SUBROUTINE S481(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (D(I) .LT. -10.0) STOP
         A(I) = A(I) + B(I)*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S481')
      END
      SUBROUTINE S482(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         A(I) = A(I) + B(I)*C(I)
         IF (C(I) .GT. B(I) + 3.0) GO TO 20
   10 CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S482')
      END
      SUBROUTINE S1162(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 1, N
         IF (C(I) .GT. 2.0) THEN
            A(I) = C(I) - D(I)
         ELSE IF (C(I) .GT. 1.0) THEN
            A(I) = C(I) + E(I)
         ELSE
            A(I) = B(I)
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S1162')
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
