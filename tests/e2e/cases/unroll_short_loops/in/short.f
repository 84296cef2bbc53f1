      PROGRAM SHORT
      INTEGER I, J, A(10), B(3,2)
C     three iterations: the body three times
      DO 10 I = 1, 3
        A(I) = I * I
   10 CONTINUE
C     five iterations: more than the default count
      DO 20 I = 4, 8
        A(I) = -I
   20 CONTINUE
C     an outer loop of two around an inner one of three
      DO 40 J = 1, 2
        DO 30 I = 1, 3
          B(I,J) = I + 10 * J
   30   CONTINUE
   40 CONTINUE
C     the index is printed after the loop
      DO 50 I = 9, 10
        A(I) = 0
   50 CONTINUE
      PRINT *, A, B, I
      END
