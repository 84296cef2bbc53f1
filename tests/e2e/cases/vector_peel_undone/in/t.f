      SUBROUTINE PEEL(A, B, C, N)
C     Loop 10 needs its first iteration peeled, but the read of A(I+1)
C     then keeps it a loop: no note of a peel may remain for it. Loop
C     20 is peeled and keeps its note.
      REAL A(100), B(100), C(100)
      INTEGER I, N
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
         C(I) = A(I+1) * 2.0
   10 CONTINUE
      DO 20 I = 1, N
         A(I) = A(1) + B(I)
   20 CONTINUE
      END
