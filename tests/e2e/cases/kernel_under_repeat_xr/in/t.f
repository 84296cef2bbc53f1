      SUBROUTINE S(NTIMES, N, A, AA, B)
      INTEGER NTIMES, N, I, J, NL
      REAL A(N), B(N), AA(N,N)
      DO 1 NL = 1, NTIMES
      DO 20 J = 1, N
         DO 10 I = 1, N
            A(I) = A(I) + AA(I,J)*B(J)*0.125
   10    CONTINUE
   20 CONTINUE
      CALL DUMMY(A)
    1 CONTINUE
      END
