      SUBROUTINE S(A, N)
      INTEGER N, I, J
      REAL A(N, N)
      DO 20 J = 1, N
         DO 10 I = 1, N
            A(I, J) = REAL(I + J)
   10    CONTINUE
   20 CONTINUE
      END
