C     NEIGHBOURING LOOPS OF THE SAME SHAPE THAT SHARE A SCALAR: ONE
C     WRITES IT AND ANOTHER READS OR WRITES IT. JOINED INTO ONE LOOP,
C     EACH WOULD SEE THE OTHER'S VALUES IN THE WRONG ORDER, SO THEY
C     STAY APART; NEIGHBOURS THAT ONLY READ A SCALAR STILL FUSE.
      PROGRAM FUSCNT
      REAL S(150), A(50), B(50), C(50), D(50), E(50), F(50)
      REAL T, X, Q, R, G(5,10), H(5,10)
      INTEGER I, J, K, L, N
      DO 5 I = 1, 50
        A(I) = I
        B(I) = 10*I
        C(I) = 100*I
    5 CONTINUE
C     THREE LOOPS STEP ONE COUNTER: THE BLOCKS FOLLOW EACH OTHER
      K = 0
      DO 10 I = 1, 50
        K = K + 1
        S(K) = A(I)
   10 CONTINUE
      DO 20 I = 1, 50
        K = K + 1
        S(K) = B(I)
   20 CONTINUE
      DO 30 I = 1, 50
        K = K + 1
        S(K) = C(I)
   30 CONTINUE
      WRITE (6, 100) 'COUNTER', K, S(1), S(2), S(50), S(51), S(100),
     &  S(101), S(150)
C     THE SECOND LOOP READS THE LAST VALUE THE FIRST LEFT IN T
      T = -1.0
      DO 40 I = 1, 50
        T = A(I) * 2.0
        D(I) = T + B(I)
   40 CONTINUE
      DO 50 I = 1, 50
        E(I) = C(I) - T
   50 CONTINUE
      WRITE (6, 100) 'LAST', 0, T, D(1), D(50), E(1), E(2), E(50)
C     THE FIRST LOOP READS X BEFORE THE SECOND CHANGES IT
      X = 0.5
      DO 60 I = 1, 50
        D(I) = A(I) * X
   60 CONTINUE
      DO 70 I = 1, 50
        X = B(I)
        E(I) = X + 1.0
   70 CONTINUE
      WRITE (6, 100) 'BEFORE', 0, X, D(1), D(2), D(50), E(1), E(50)
C     THE SAME VALUE IN EVERY TRIP STILL COMES FROM THE FIRST LOOP
      R = 0.0
      DO 80 I = 1, 50
        R = 4.0
        D(I) = A(I) + R
   80 CONTINUE
      DO 90 I = 1, 50
        E(I) = B(I) * R
   90 CONTINUE
      WRITE (6, 100) 'INVARIANT', 0, R, D(1), D(50), E(1), E(50)
C     A COUNTER READ BY A SUBSCRIPT OF THE NEXT LOOP
      L = 1
      DO 110 J = 1, 50
        L = L + 2
        D(J) = A(J) + L
  110 CONTINUE
      DO 120 J = 1, 50
        S(J) = B(J) + S(L)
  120 CONTINUE
      WRITE (6, 100) 'SUBSCRIPT', L, D(1), D(50), S(1), S(2), S(50)
C     NEIGHBOURS THAT ONLY READ Q AND N, THEN A THIRD THAT STEPS THE
C     COUNTER THE FIRST STEPS: THE FIRST TWO MAY JOIN, NOT THE THIRD
      Q = 3.0
      N = 7
      K = 0
      DO 130 I = 1, 50
        K = K + 1
        S(K) = A(I) + Q
  130 CONTINUE
      DO 140 I = 1, 50
        E(I) = B(I) * Q + N
  140 CONTINUE
      DO 150 I = 1, 50
        K = K + 1
        S(K) = C(I)
  150 CONTINUE
      WRITE (6, 100) 'GROUP', K, S(1), S(50), S(51), S(100), E(1),
     &  E(50)
C     INDEPENDENT NEIGHBOURS: EACH READS WHAT IS SET BEFORE THEM
      DO 160 I = 1, 50
        D(I) = A(I) + B(I) * Q
  160 CONTINUE
      DO 170 I = 1, 50
        E(I) = C(I) - A(I) + N
  170 CONTINUE
      DO 180 I = 1, 50
        F(I) = B(I) / Q
  180 CONTINUE
      WRITE (6, 100) 'APART', N, D(1), D(50), E(1), E(50), F(1), F(50)
C     TWO NESTS STEP ONE COUNTER, A THIRD ONLY READS Q
      K = 0
      DO 200 J = 1, 10
        DO 190 I = 1, 5
          K = K + 1
          G(I,J) = K
  190   CONTINUE
  200 CONTINUE
      DO 220 J = 1, 10
        DO 210 I = 1, 5
          K = K + 1
          H(I,J) = K * Q
  210   CONTINUE
  220 CONTINUE
      DO 240 J = 1, 10
        DO 230 I = 1, 5
          G(I,J) = G(I,J) + Q
  230   CONTINUE
  240 CONTINUE
      WRITE (6, 100) 'NESTS', K, G(1,1), G(5,1), G(1,10), G(5,10),
     &  H(1,1), H(5,1), H(1,10), H(5,10)
  100 FORMAT (1X, A9, I4, 8F9.2)
      END
