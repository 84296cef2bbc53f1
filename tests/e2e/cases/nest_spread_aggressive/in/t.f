      SUBROUTINE S(A, B, C, V)
      REAL A(50,50), B(50,50), C(50,50), V(50)
      DO 10 J = 1, 50
      DO 10 I = 1, 50
         A(I,J) = B(I,J) + C(I,J)
   10 CONTINUE
      DO 20 J = 1, 50
      DO 20 I = 1, 50
         IF (A(I,J) .GT. 0.0) B(I,J) = A(I,J)
   20 CONTINUE
      DO 30 J = 1, 50
      DO 30 I = 1, 50
         C(I,J) = V(I)
   30 CONTINUE
      END
