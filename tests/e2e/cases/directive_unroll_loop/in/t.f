      SUBROUTINE UD(A, B, N)
C     Loop-level UNROLL directives: by 3, by the default count, and not
C     at all (count 0).
      REAL A(N), B(N)
CZD$LUNROLL(3)
      DO 10 I = 2, N
         A(I) = A(I-1) + B(I)
   10 CONTINUE
CZD$LUNROLL
      DO 20 I = 2, N
         B(I) = B(I-1) * 0.5
   20 CONTINUE
CZD$LUNROLL(0)
      DO 30 I = 1, 3
         B(I) = 0.0
   30 CONTINUE
      END
