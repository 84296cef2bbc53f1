      SUBROUTINE HANDON(F, X, Y)
      REAL F, X, Y
      EXTERNAL F
      CALL APPLY(F, X + 1.0, Y)
      END
      SUBROUTINE APPLY(G, X, Y)
      REAL X, Y
      Y = G(X)
      END
