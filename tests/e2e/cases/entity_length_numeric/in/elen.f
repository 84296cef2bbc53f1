C     A "*" length after a numeric or logical entity picks that size of
C     the statement's type.
      PROGRAM ELEN
      INTEGER*8 I, J*8
      INTEGER K, L*8, M*2
      REAL X, Y*8
      LOGICAL B*1
      I = 2
      J = 3
      K = 4
      L = 5
      M = 6
      X = 1.0
      Y = 2.0D0
      B = .TRUE.
      PRINT *, I*J, K, L, M, X, Y, B
      END
