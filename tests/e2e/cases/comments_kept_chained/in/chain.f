C     Comment lines carried onto a statement that has its own: a loop
C     after a deleted label, vectorised.
      SUBROUTINE R(A, N, K)
      INTEGER N, K, J
      REAL A(N)
   10 CONTINUE
      IF (K .LT. 1) GO TO 30
      A(K) = 1.0
*
*     Decrease K and return
*
      K = K - 1
      GO TO 10
*
   30 CONTINUE
*
*     Update after the loop
*
      DO 50 J = N, 1, -2
         A(J) = A(J) + 1.0
   50 CONTINUE
      RETURN
      END
