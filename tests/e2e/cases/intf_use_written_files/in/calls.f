      SUBROUTINE BAD(X)
      REAL X
      X = X + = 2.0
      END
      PROGRAM CALLS
      EXTERNAL BD
      CHARACTER*2 CF
      REAL X, OUTFN
      X = 1.0
      CALL GOOD(X)
      CALL BAD(X)
      CALL OTHER(X)
      X = X + OUTFN(X)
      PRINT *, X, CF('AB'), SIZ2(X)
      END
      SUBROUTINE GOOD(X)
      REAL X
      X = X + 1.0
      END
      CHARACTER*(*) FUNCTION CF(S)
      CHARACTER*(*) S
      CF = S
      END
      REAL FUNCTION SIZ2(X)
      REAL X
      SIZ2 = X
      END
      BLOCK DATA BD
      INTEGER N
      COMMON /C/ N
      DATA N /1/
      END
