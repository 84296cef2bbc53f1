C     SAVE without a list in a main program and in a subroutine that
C     references intrinsic and external functions and a statement
C     function: only the data is saved.
      PROGRAM PSAVE
      SAVE
      INTEGER K
      REAL X
      DO 10 K = 1, 4
         X = ABS(REAL(K) - 2.5)
         CALL TALLY(X)
   10 CONTINUE
      WRITE (*, '(F8.3)') SQRT(X)
      END
      SUBROUTINE TALLY(X)
      SAVE
      REAL X, TOTAL, SQ, Y, TWICE
      INTEGER CALLS
      EXTERNAL TWICE
      DATA TOTAL /0.0/, CALLS /0/
      SQ(Y) = Y * Y
      CALLS = CALLS + 1
      TOTAL = TOTAL + SQ(X) + TWICE(MAX(X, 0.5))
      WRITE (*, '(I3,F10.4)') CALLS, TOTAL
      END
      REAL FUNCTION TWICE(Y)
      REAL Y
      TWICE = 2.0 * Y
      END
