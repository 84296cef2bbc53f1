      PROGRAM KINDIM
      IMPLICIT REAL(KIND=8) (A-H)
      INTEGER N
      N = 4
      A = 1.0D0 / 3.0D0
      PRINT *, N, A
      END
