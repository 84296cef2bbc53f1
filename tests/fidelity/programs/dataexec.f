C     DATA statements among the executable statements: they give their
C     values before the program runs, wherever they stand.
      PROGRAM DATAEX
      INTEGER M, N, I, K
      REAL X(4)
      M = 1
      DATA M /3/
      WRITE (6, 100) M
      K = 0
      DO 10 I = 1, 4
         K = K + N
         X(I) = X(I) * 2.0
   10 CONTINUE
      DATA N /2/, X /1.0, 2.0, 3.0, 4.0/
      WRITE (6, 100) K, N
      WRITE (6, 110) X
      CALL SUB
      CALL SUB
  100 FORMAT (2I6)
  110 FORMAT (4F6.1)
      END
      SUBROUTINE SUB
      INTEGER L
      L = L + 1
      DATA L /10/
      IF (L .GT. 0) WRITE (6, '(I6)') L
      END
