      PROGRAM KINDPD
      IMPLICIT REAL(KIND=8) (D)
      REAL A(4200), B(4200)
      INTEGER I
      COMMON /BIG/ A, B
      DSUM = 0.0D0
      DO 10 I = 1, 4200
         A(I) = I
         B(I) = 2 * I
         DSUM = DSUM + A(I) / 3.0D0
   10 CONTINUE
      PRINT *, A(4200) + B(1), DSUM
      END
