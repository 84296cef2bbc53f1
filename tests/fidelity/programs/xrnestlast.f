C     A ONE-DIMENSIONAL STORE INSIDE A TWO-DEEP NEST (C(I) IN LOOPS OVER
C     J AND I) UNDER -xR: ITS LAST VALUE MUST COME FROM THE LAST J.
      PROGRAM XRNSTL
      REAL A(8,6), B(8,6), C(8)
      INTEGER I, J, K, N, M
      N = 8
      M = 6
      DO 5 J = 1, M
      DO 5 I = 1, N
      A(I,J) = I + 10*J
      B(I,J) = 0.0
    5 CONTINUE
      DO 10 J = 2, M
      K = J - 1
      DO 10 I = 1, N
      B(I,J) = A(I,K) + A(I,J)*K
      C(I) = B(I,J) - I
   10 CONTINUE
      PRINT *, B
      PRINT *, C
      DO 20 J = 1, M
      DO 20 I = 2, N
      A(I,J) = A(I-1,J) + B(I,J)
      B(I,J) = I*J
   20 CONTINUE
      PRINT *, A
      END
