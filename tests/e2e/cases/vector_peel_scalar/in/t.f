      SUBROUTINE SPEEL(A, B, C, N)
C     T is set at the end of the body and read at its start: its
C     definition moves to the top as A(I-1)*2.0 and one pass is peeled.
      REAL A(100), B(100), C(100), T, U
      INTEGER I, N
      T = 0.0
      DO 10 I = 1, N
         C(I) = T + B(I)
         T = A(I) * 2.0
   10 CONTINUE
C     Eight passes: too few to peel; a wrap-around temporary instead.
      U = 1.0
      DO 20 I = 1, 8
         C(I) = U + B(I)
         U = A(I) * 2.0
   20 CONTINUE
C     T is read after the loop: not moved.
      T = 0.0
      DO 25 I = 1, N
         C(I) = T + B(I)
         T = A(I) * 2.0
   25 CONTINUE
      B(1) = T
C     A conditional body is not peeled.
      DO 30 I = 1, N
         IF (B(I) .GT. 0.0) C(I) = A(1) + B(I)
         A(I) = B(I)
   30 CONTINUE
      END
