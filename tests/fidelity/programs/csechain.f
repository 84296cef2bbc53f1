C     Repeated operations of one loop body computed once: chains that
C     share a pair of operands (regrouped under association), a repeat
C     in a conditioned statement, integer chains, part of an array.
      PROGRAM CSECHN
      INTEGER N, I, K(40), L(40), M(40)
      REAL A(40), B(40), C(40), D(40), E(40), F(40), S
      N = 40
      S = 0.25
      DO 5 I = 1, N
        B(I) = REAL(I)*0.5
        C(I) = REAL(MOD(I, 9)) - 4.0
        D(I) = 1.0/REAL(2**MOD(I, 5))
        K(I) = I*3 - 50
        L(I) = MOD(I, 7)
    5 CONTINUE
      DO 10 I = 1, N
        A(I) = B(I) + C(I) + D(I)
        E(I) = B(I) + D(I) + S
        F(I) = C(I)*B(I) - D(I)*C(I)*B(I)
   10 CONTINUE
      PRINT *, A(1), A(17), A(40), E(3), E(40), F(5), F(33)
      DO 20 I = 3, N - 2
        A(I) = B(I)*C(I) + D(I)
        IF (C(I) .GT. 0.0) E(I) = B(I)*C(I) - S
        F(I) = C(I)*B(I)*S
   20 CONTINUE
      PRINT *, A(3), A(38), E(4), E(35), F(3), F(38)
      DO 30 I = 1, N
        M(I) = K(I) + L(I) + 7
        K(I) = L(I) + 7 + K(I)*2
   30 CONTINUE
      PRINT *, M(1), M(20), M(40), K(1), K(20), K(40)
      END
