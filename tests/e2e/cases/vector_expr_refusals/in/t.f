      SUBROUTINE VOLAT(A, N)
      REAL A(N), X
      VOLATILE X
      X = 1.0
      DO 10 I = 1, N
         A(I) = X
   10 CONTINUE
      END
      SUBROUTINE CALLF(A, B, N)
      REAL A(N), B(N), F
      EXTERNAL F
      DO 20 I = 1, N
         A(I) = F(B(I))
   20 CONTINUE
      END
      SUBROUTINE BOUNDS(B)
      REAL A(100), B(200)
      DO 30 I = 1, 200
         A(I) = 0.0
   30 CONTINUE
      B(1) = A(1)
      END
      SUBROUTINE DUMMY(A)
      REAL A(100)
      DO 40 I = 1, 200
         A(I) = 0.0
   40 CONTINUE
      END
