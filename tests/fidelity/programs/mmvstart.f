C     Matrix products whose accumulator starts in a loop of its own just
C     before the product's middle loop: a zero start, a scaled start, a
C     start loop with an index of its own, starts that stay (a nonzero
C     value, a second statement, an index read afterwards), integer and
C     double precision operands.
      PROGRAM MMVST
      REAL A(9,7), B(7,8), C(9,8)
      INTEGER IA(9,7), IB(7,8), IC(9,8)
      DOUBLE PRECISION DA(9,7), DB(7,8), DC(9,8)
      INTEGER I, J, K, II, N
      DO 5 K = 1, 7
      DO 5 I = 1, 9
        A(I,K) = REAL(MOD(I*K, 7) - 3)
        IA(I,K) = MOD(I + 2*K, 5) - 2
        DA(I,K) = DBLE(I)*0.25D0 - DBLE(K)
    5 CONTINUE
      DO 6 J = 1, 8
      DO 6 K = 1, 7
        B(K,J) = REAL(K - J)*0.5
        IB(K,J) = K - J
        DB(K,J) = DBLE(MOD(J*K, 4)) + 0.5D0
    6 CONTINUE
      DO 7 J = 1, 8
      DO 7 I = 1, 9
        C(I,J) = REAL(I + J)
        DC(I,J) = 1.0D0
    7 CONTINUE
C     a zero start in a loop of its own
      DO 30 J = 1, 8
        DO 10 I = 1, 9
          C(I,J) = 0.0
   10   CONTINUE
        DO 20 I = 1, 9
          DO 20 K = 1, 7
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
   20   CONTINUE
   30 CONTINUE
      PRINT *, C(1,1), C(9,8), C(3,7)
C     a scaled start
      DO 60 J = 1, 8
        DO 40 I = 1, 9
          C(I,J) = C(I,J)*0.5
   40   CONTINUE
        DO 50 I = 1, 9
          DO 50 K = 1, 7
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
   50   CONTINUE
   60 CONTINUE
      PRINT *, C(1,1), C(9,8), C(3,7)
C     the start loop has an index of its own
      DO 90 J = 1, 8
        DO 70 II = 1, 9
          IC(II,J) = 0
   70   CONTINUE
        DO 80 I = 1, 9
          DO 80 K = 1, 7
            IC(I,J) = IC(I,J) + IA(I,K)*IB(K,J)
   80   CONTINUE
   90 CONTINUE
      PRINT *, IC(1,1), IC(9,8), IC(3,7)
      DO 120 J = 1, 8
        DO 100 I = 1, 9
          DC(I,J) = 2.0D0*DC(I,J)
  100   CONTINUE
        DO 110 I = 1, 9
          DO 110 K = 1, 7
            DC(I,J) = DC(I,J) + DA(I,K)*DB(K,J)
  110   CONTINUE
  120 CONTINUE
      PRINT *, DC(1,1), DC(9,8), DC(3,7)
C     starts that stay: a nonzero value, a second statement, an index
C     read after the nest
      DO 150 J = 1, 8
        DO 130 I = 1, 9
          C(I,J) = 1.0
  130   CONTINUE
        DO 140 I = 1, 9
          DO 140 K = 1, 7
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
  140   CONTINUE
  150 CONTINUE
      PRINT *, C(1,1), C(9,8), C(3,7)
      N = 0
      DO 180 J = 1, 8
        DO 160 I = 1, 9
          C(I,J) = 0.0
          N = N + 1
  160   CONTINUE
        DO 170 I = 1, 9
          DO 170 K = 1, 7
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
  170   CONTINUE
  180 CONTINUE
      PRINT *, C(1,1), C(9,8), C(3,7), N
      DO 210 J = 1, 8
        DO 190 II = 1, 9
          IC(II,J) = 0
  190   CONTINUE
        DO 200 I = 1, 9
          DO 200 K = 1, 7
            IC(I,J) = IC(I,J) + IA(I,K)*IB(K,J)
  200   CONTINUE
  210 CONTINUE
      PRINT *, IC(1,1), IC(9,8), IC(3,7), II
      END
