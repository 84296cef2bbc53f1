C     FORMAT statements standing before the declarations of their unit.
  100 FORMAT (1X, 'SUM', I5)
C     the second one, after a comment
  110 FORMAT (1X, 'HOLLERITH ', 6H     6, 2HOK)
      INTEGER I, K
      K = 0
      DO 10 I = 1, 10
         K = K + I
   10 CONTINUE
      WRITE (6, 100) K
      WRITE (6, 110)
      CALL SUB(K)
      END
      SUBROUTINE SUB(N)
  200 FORMAT (1X, 'N IS', I5, ' AND', F8.2)
      INTEGER N
      REAL X
      X = N / 4.0
      WRITE (6, 200) N, X
      END
