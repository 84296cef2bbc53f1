C     Literals whose kind is named by a named constant, or given by
C     digits: each keeps its precision in the translation.
      PROGRAM KINDLIT
      INTEGER KD, KS
      PARAMETER (KD = SELECTED_REAL_KIND(10))
      PARAMETER (KS = KIND(1.0))
      REAL(KD) X, Y
      REAL(KIND=KD) Z
      REAL W
      X = 1.1_KD
      Y = 1.1_8 / 3.0_KD
      Z = 2.5E-1_KD + 1.1_KD
      W = 1.1_KS
      PRINT '(3F22.17)', X, Y, Z
      PRINT '(F12.7)', W
      PRINT *, KIND(X), KIND(Z), KIND(W)
      CALL TWICE(0.1_KD)
      END
      SUBROUTINE TWICE(V)
      INTEGER KD
      PARAMETER (KD = SELECTED_REAL_KIND(10))
      REAL(KD) V
      PRINT '(F22.17)', V + V
      END
