C     A stride-2 pair with no overlap, a hand-unrolled body re-rolled, and
C     a nest whose shifted reference runs past the first dimension (306).
      SUBROUTINE S(A, N)
      INTEGER N, I
      REAL A(2*N+1)
      DO 10 I = 1, N
         A(2*I) = A(2*I+1)
   10 CONTINUE
      END
      SUBROUTINE R(A, B, N)
      INTEGER N, I
      REAL A(N), B(N)
      DO 10 I = 1, N, 4
         A(I) = B(I)
         A(I+1) = B(I+1)
         A(I+2) = B(I+2)
         A(I+3) = B(I+3)
   10 CONTINUE
      END
      SUBROUTINE T(A, M, N)
      INTEGER M, N, I, J
      REAL A(N, M)
      DO 20 J = 1, M
      DO 10 I = 1, N
         A(I+1, J) = A(I, J)
   10 CONTINUE
   20 CONTINUE
      END
