      PROGRAM Q
      REAL S, T
      EQUIVALENCE (S, T)
      S = 1.5
      PRINT *, T
      END
