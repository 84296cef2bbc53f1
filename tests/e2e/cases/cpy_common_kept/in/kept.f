      PROGRAM KEPT
      REAL A(4), B(2)
      INTEGER K
      COMMON /W/ A, K
      EQUIVALENCE (A(3), B(1))
      A(3) = 1.5
      CALL SUMW
      PRINT *, B(1), K
      END
      SUBROUTINE SUMW
      REAL P(4)
      INTEGER L
      COMMON /W/ P, L
      L = L + INT(P(3))
      END
      BLOCK DATA BD
      REAL A(4)
      INTEGER K
      COMMON /W/ A, K
      DATA K /3/
      END
