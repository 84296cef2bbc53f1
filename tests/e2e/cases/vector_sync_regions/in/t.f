      SUBROUTINE CARRY(A, B)
      REAL A(100), B(100)
      INTEGER I
      DO 10 I = 2, 100
         A(I) = A(I-1) + B(I)
   10 CONTINUE
      END
      SUBROUTINE AROUND(A, B, C, D)
      REAL A(100), B(100), C(100), D(100)
      INTEGER I
      DO 10 I = 2, 100
         C(I) = B(I)*2.0 + 1.0
         A(I) = A(I-1) + B(I)*D(I)
         D(I) = C(I) - 3.0
   10 CONTINUE
      END
      SUBROUTINE TWO(B, C, D, E, N)
      REAL B(N), C(N), D(N), E(N)
      INTEGER I, N
      DO 10 I = 3, N
         B(I) = B(I-1) + C(I-2)
         C(I) = C(I-1)*0.5 + B(I)
         D(I) = D(I-2) + E(I)
   10 CONTINUE
      END
