      SUBROUTINE DOTA(A, B, S, P)
C     With the associative transform off a sum or a product over the
C     loop is not written as a reduction: the loops stay.
      REAL A(50), B(50), S, P
      INTEGER I
      DO 10 I = 1, 50
        S = S + A(I) * B(I)
   10 CONTINUE
      DO 20 I = 1, 50
        P = P / A(I)
   20 CONTINUE
      END
