      SUBROUTINE PEEL(A, B, N, K)
C     A(1), A(2) and A(N) conflict with the vector only in their own
C     iterations: those are peeled, each under a test of the count.
      REAL A(100), B(100)
      INTEGER I, N, K
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
   10 CONTINUE
      DO 20 I = 1, N
         A(I) = A(2) * B(I)
   20 CONTINUE
      DO 30 I = 1, N
         A(I) = A(N) - B(I)
   30 CONTINUE
C     The index is read after the loop: no peel.
      DO 40 I = 1, N
         A(I) = A(1) + B(I)
   40 CONTINUE
      K = I
      END
