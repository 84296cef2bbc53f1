      SUBROUTINE NOVEC(C, N)
      REAL C(N)
      INTEGER K, N
CZD$ NOVECTOR
      DO 30 K = 1, N
         C(K) = 1.0
   30 CONTINUE
      END
