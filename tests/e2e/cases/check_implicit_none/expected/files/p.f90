      SUBROUTINE S(N, A)
      IMPLICIT NONE
      INTEGER N
      REAL R, A
      COMMON /K/ R
      DIMENSION A(R)
      X = 1.0
      CALL T(N)
      END
