CZD$ NOLIST
      SUBROUTINE PEEL(A, B, C, N)
C     Without the source listing the notes are printed as they come: the
C     note of a peel waits until the loop is kept. Loop 10 is peeled, then
C     kept a loop by the read of A(I+1); loop 20 is peeled and kept.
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
