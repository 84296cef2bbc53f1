      PROGRAM PAD
C     Two arrays whose distance the padding breaks
      REAL A(4200), B(4200)
      INTEGER I
      CHARACTER*4 TAG
      COMMON /BIG/ A, B
      TAG = 'sum '
      DO 10 I = 1, 4200
         A(I) = I
         B(I) = 2 * I
   10 CONTINUE
      PRINT *, TAG, A(4200) + B(1)
      END
