      PROGRAM VBENRED
      INTEGER LD, NN, NTIMES
      PARAMETER (LD = 40, NN = 40)
      REAL A(NN), B(NN), C(NN), D(NN), E(NN)
      REAL AA(LD,NN), BB(LD,NN), CC(LD,NN)
      NTIMES = 2
      CALL S311(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3115(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3116(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3117(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3114(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S312(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S313(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S314(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S315(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S316(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S317(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S318(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S319(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3110(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3111(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3112(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S3113(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S321(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S322(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S323(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S331(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S332(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S333(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S334(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S335(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S336(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      CALL S337(NTIMES,LD,NN,A,B,C,D,E,AA,BB,CC)
      END
      SUBROUTINE S311(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
      CALL CHECK(CHKSUM,'S311')
      END
      SUBROUTINE S3115(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMAX
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      XMAX = 0.5
      INDEX = 0
      DO 10 I = 1, N
         IF (ABS(A(I)) .GT. XMAX) THEN
            XMAX = ABS(A(I))
            INDEX = I
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMAX)
    1 CONTINUE
      CHKSUM = XMAX + REAL(INDEX)
      CALL CHECK(CHKSUM,'S3115')
      END
      SUBROUTINE S3116(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      INDEX = 3
      DO 10 I = 1, N
         IF (A(I) .LT. A(INDEX)) INDEX = I
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = REAL(INDEX)
      CALL CHECK(CHKSUM,'S3116')
      END
      SUBROUTINE S3117(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      X = -0.5
      INDEX = 0
      DO 10 I = 1, N
         IF (ABS(A(I)) .GT. ABS(X)) THEN
            X = A(I)
            INDEX = I
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,X)
    1 CONTINUE
      CHKSUM = X + REAL(INDEX)
      CALL CHECK(CHKSUM,'S3117')
      END
      SUBROUTINE S3114(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL TOT
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      TOT = 0.0
      DO 10 I = 1, N
         TOT = TOT + A(I)*A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,TOT)
    1 CONTINUE
      CHKSUM = TOT
      CALL CHECK(CHKSUM,'S3114')
      END
      SUBROUTINE S312(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL PROD
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      PROD = 1.0
      DO 10 I = 1, N
         PROD = PROD*C(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,PROD)
    1 CONTINUE
      CHKSUM = PROD
      CALL CHECK(CHKSUM,'S312')
      END
      SUBROUTINE S313(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
      CALL CHECK(CHKSUM,'S313')
      END
      SUBROUTINE S314(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      X = A(1)
      DO 10 I = 2, N
         IF (A(I) .GT. X) X = A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,X)
    1 CONTINUE
      CHKSUM = X
      CALL CHECK(CHKSUM,'S314')
      END
      SUBROUTINE S315(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      X = A(1)
      INDEX = 1
      DO 10 I = 2, N
         IF (A(I) .GT. X) THEN
            X = A(I)
            INDEX = I
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,X)
    1 CONTINUE
      CHKSUM = X + REAL(INDEX)
      CALL CHECK(CHKSUM,'S315')
      END
      SUBROUTINE S316(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      X = A(1)
      DO 10 I = 2, N
         IF (A(I) .LT. X) X = A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,X)
    1 CONTINUE
      CHKSUM = X
      CALL CHECK(CHKSUM,'S316')
      END
      SUBROUTINE S317(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL Q
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      Q = 1.0
      DO 10 I = 1, N/2
         Q = Q*0.99
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,Q)
    1 CONTINUE
      CHKSUM = Q
      CALL CHECK(CHKSUM,'S317')
      END
      SUBROUTINE S318(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMAX
      INTEGER INDEX, INC
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      INC = 1
      DO 1 NL = 1, NTIMES
      K = 1
      INDEX = 1
      XMAX = ABS(A(1))
      K = K + INC
      DO 10 I = 2, N, INC
         IF (ABS(A(K)) .LE. XMAX) GO TO 5
         INDEX = I
         XMAX = ABS(A(K))
    5    K = K + INC
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMAX)
    1 CONTINUE
      CHKSUM = XMAX + REAL(INDEX)
      CALL CHECK(CHKSUM,'S318')
      END
      SUBROUTINE S319(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 10 I = 1, N
         A(I) = C(I) + D(I)
         SUM = SUM + A(I)
         B(I) = C(I) + E(I)
         SUM = SUM + B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM + CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S319')
      END
      SUBROUTINE S3110(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMAX
      INTEGER IX, IY
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      XMAX = AA(1,1)
      IX = 1
      IY = 1
      DO 20 J = 1, N
         DO 10 I = 1, N
            IF (AA(I,J) .GT. XMAX) THEN
               XMAX = AA(I,J)
               IX = I
               IY = J
            ENDIF
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMAX)
    1 CONTINUE
      CHKSUM = XMAX + REAL(IX) + REAL(IY)
      CALL CHECK(CHKSUM,'S3110')
      END
      SUBROUTINE S3111(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) SUM = SUM + A(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM
      CALL CHECK(CHKSUM,'S3111')
      END
      SUBROUTINE S3112(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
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
         B(I) = SUM
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM + CS1D(N,B)
      CALL CHECK(CHKSUM,'S3112')
      END
      SUBROUTINE S3113(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMAX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      XMAX = ABS(A(1))
      DO 10 I = 1, N
         IF (ABS(A(I)) .GT. XMAX) XMAX = ABS(A(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMAX)
    1 CONTINUE
      CHKSUM = XMAX
      CALL CHECK(CHKSUM,'S3113')
      END
      SUBROUTINE S321(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         A(I) = A(I) + A(I-1)*B(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S321')
      END
      SUBROUTINE S322(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 3, N
         A(I) = A(I) + A(I-1)*B(I) + A(I-2)*D(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A)
      CALL CHECK(CHKSUM,'S322')
      END
      SUBROUTINE S323(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      DO 10 I = 2, N
         A(I) = B(I-1) + C(I)*D(I)
         B(I) = A(I) + C(I)*E(I)
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = CS1D(N,A) + CS1D(N,B)
      CALL CHECK(CHKSUM,'S323')
      END
      SUBROUTINE S331(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      J = -1
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) J = I
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = REAL(J)
      CALL CHECK(CHKSUM,'S331')
      END
      SUBROUTINE S332(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL T, VALUE
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      T = 1.0
      DO 1 NL = 1, NTIMES
      INDEX = -2
      VALUE = -1.0
      DO 10 I = 1, N
         IF (A(I) .GT. T) THEN
            INDEX = I
            VALUE = A(I)
            GO TO 20
         ENDIF
   10 CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,VALUE)
    1 CONTINUE
      CHKSUM = VALUE + REAL(INDEX)
      CALL CHECK(CHKSUM,'S332')
      END
      SUBROUTINE S333(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMIN
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      XMIN = A(1)
      DO 10 I = 2, N
         XMIN = MIN(XMIN, A(I))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMIN)
    1 CONTINUE
      CHKSUM = XMIN
      CALL CHECK(CHKSUM,'S333')
      END
      SUBROUTINE S334(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL XMAX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      XMAX = 0.0
      DO 10 I = 1, N
         XMAX = MAX(XMAX, ABS(A(I)))
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,XMAX)
    1 CONTINUE
      CHKSUM = XMAX
      CALL CHECK(CHKSUM,'S334')
      END
      SUBROUTINE S335(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      INTEGER NPOS
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      NPOS = 0
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) NPOS = NPOS + 1
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,1.)
    1 CONTINUE
      CHKSUM = REAL(NPOS)
      CALL CHECK(CHKSUM,'S335')
      END
      SUBROUTINE S336(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL X
      INTEGER INDEX
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      X = A(1)
      INDEX = 1
      DO 10 I = 2, N
         IF (A(I) .LT. X) THEN
            X = A(I)
            INDEX = I
         ENDIF
   10 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,X)
    1 CONTINUE
      CHKSUM = X + REAL(INDEX)
      CALL CHECK(CHKSUM,'S336')
      END
      SUBROUTINE S337(NTIMES,LD,N,A,B,C,D,E,AA,BB,CC)
      INTEGER NTIMES, LD, N, NL, I, J, K
      REAL A(N), B(N), C(N), D(N), E(N)
      REAL AA(LD,N), BB(LD,N), CC(LD,N)
      REAL CHKSUM, CS1D, CS2D
      REAL SUM
      CALL INIT(LD,N,A,B,C,D,E,AA,BB,CC)
      DO 1 NL = 1, NTIMES
      SUM = 0.0
      DO 20 J = 1, N
         DO 10 I = 1, N
            SUM = SUM + AA(I,J)
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(LD,N,A,B,C,D,E,AA,BB,CC,SUM)
    1 CONTINUE
      CHKSUM = SUM
      CALL CHECK(CHKSUM,'S337')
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
