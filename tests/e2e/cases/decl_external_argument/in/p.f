      PROGRAM P
      REAL APPLY, SQ
      EXTERNAL SQ
      PRINT *, APPLY(SQ, 3.0)
      END
      REAL FUNCTION APPLY(F, X)
      REAL F, X
      APPLY = F(X)
      END
      REAL FUNCTION SQ(X)
      REAL X
      SQ = X * X
      END
