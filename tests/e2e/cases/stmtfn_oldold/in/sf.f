      PROGRAM P
      REAL SQ, A, B
      SQ(A) = A*A
      PRINT *, SQ(2.0)
      B = 3.0
      PRINT *, SQ(B)
      CALL CHK(3, 4)
      END
      SUBROUTINE CHK(I, J)
      INTEGER I, J, X, Y, K
      LOGICAL INORD
      INORD(X, Y) = X .LE. Y
      K = I + J
      X = K
      PRINT *, INORD(I, J), INORD(J, I), X
      END
