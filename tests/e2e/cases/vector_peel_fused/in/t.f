      SUBROUTINE JOIN(A, B, C, N)
C     The three loops may be joined for the array form, but a joined
C     body is never peeled: one of its iterations run alone would put
C     the second loop's first iteration before the rest of the first.
C     Taken one by one, loops 10 and 20 are each peeled.
      REAL A(100), B(100), C(100)
      INTEGER I, N
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
   10 CONTINUE
      DO 20 I = 1, N
         A(I) = A(2) * B(I)
   20 CONTINUE
      DO 30 I = 1, N
         C(I) = A(I) + B(I)
   30 CONTINUE
      END
