      SUBROUTINE PEEL(A, B, C, N)
C     With region reduction the read of A(I+1) no longer keeps
C     the loop a loop: the first iteration is peeled, the two
C     statements on A run in a loop of their own with the read
C     kept in a temporary, and the product follows as an array
C     statement. The note of the peel stays.
      REAL A(100), B(100), C(100)
      INTEGER I, N
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
         C(I) = A(I+1) * 2.0
   10 CONTINUE
      END
