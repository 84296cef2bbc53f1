      SUBROUTINE UD(A, B, N)
C     An expected trip count below the unroll factor keeps the loop as
C     it is; faulty argument lists are reported and change nothing.
      REAL A(N), B(N)
CZD$LUNROLL
CZD$ ITERATIONS(I=3)
      DO 10 I = 2, N
         A(I) = A(I-1) + B(I)
   10 CONTINUE
CZD$ ITERATIONS(K)
CZD$ ITERATIONS(J=0)
CZD$ COUNT(X)
CZD$ ITERATIONS(I=1,I=2,I=3,I=4,I=5,I=6,I=7,I=8,I=9,I=10)
CZD$ ITERATIONS(I=1,I=2,I=3,I=4,I=5,I=6,I=7,I=8,I=9,I=10,J=1)
CZD$LUNROLL
      DO 20 J = 2, N
         B(J) = B(J-1) * 0.5
   20 CONTINUE
      END
