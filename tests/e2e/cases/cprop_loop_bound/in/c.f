      SUBROUTINE S(A)
      REAL A(20)
      N = 10
      DO 10 I = 1, N
         A(I) = 0.0
   10 CONTINUE
      END
      SUBROUTINE T(A)
      REAL A(20)
      N = 10
      CALL U(N)
      DO 10 I = 1, N
         A(I) = 0.0
   10 CONTINUE
      END
