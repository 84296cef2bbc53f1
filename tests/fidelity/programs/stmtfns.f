C     Statement functions: real, integer, double precision and
C     character ones, one calling another, one reading a variable of
C     its unit, and dummies named like variables of the unit.
      PROGRAM STMTFN
      REAL F, X, Y, A, SCALE, AREA
      INTEGER K, TWICE, N
      DOUBLE PRECISION D, HALF
      CHARACTER*4 C, MID
      F(X, Y) = X + Y
      TWICE(K) = K * 2
      HALF(D) = D / 2.0D0
      MID(C) = C(2:3) // 'zz'
      AREA(X) = F(X, X) * SCALE
      SCALE = 1.5
      X = 4.0
      N = 7
      A = F(X, 2.5)
      PRINT *, A, TWICE(N), TWICE(TWICE(3))
      PRINT *, HALF(3.0D0), MID('abcd'), AREA(2.0)
      SCALE = 3.0
      PRINT *, AREA(X), X, N
      CALL SUB(5)
      END

      SUBROUTINE SUB(M)
      INTEGER M, SQ, I
      LOGICAL ODD
      SQ(I) = I * I
      ODD(I) = MOD(I, 2) .EQ. 1
      DO 10 I = 1, M
        IF (ODD(I)) PRINT *, I, SQ(I) + M
   10 CONTINUE
      END
