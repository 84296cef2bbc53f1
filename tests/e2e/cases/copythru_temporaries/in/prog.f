      PROGRAM TMPS
      INTEGER K, N
      REAL A(10), T, S(10)
      LOGICAL L1, LT
      N = 10
      DO 5 K = 1, 10
      A(K) = 0.5*K
    5 CONTINUE
      L1 = .FALSE.
      DO 20 K = 1, N
      T = A(K)*2.0
      LT = T .GT. 7.0
      S(K) = T + 1.0
      L1 = L1 .OR. LT
   20 CONTINUE
      PRINT *, L1, S
      END
