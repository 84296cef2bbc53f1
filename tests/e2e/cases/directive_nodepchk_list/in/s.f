      SUBROUTINE S(A, B, N, M)
C     NODEPCHK with a name list: the first loop is translated although
C     A(I+M) may overlap A(I). The list speaks for its own loop only: a
C     list without its ")" is reported, and neither the loop after it
C     nor the one after a list that names only B is excused.
      INTEGER N, M, I, J, K
      REAL A(N), B(N)
CZD$ NODEPCHK(A,B)
      DO 10 I = 1, N
         A(I+M) = B(I) + A(I)
   10 CONTINUE
CZD$ NODEPCHK(A,B
      DO 20 J = 1, N
         A(J+M) = B(J) + A(J)
   20 CONTINUE
      CALL F(A)
CZD$ NODEPCHK(B)
      DO 30 K = 1, N
         A(K+M) = B(K) + A(K)
   30 CONTINUE
      END
