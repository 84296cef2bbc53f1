      SUBROUTINE SHOW(A, N)
      REAL A(N)
      INTEGER I, N
      DO 10 I = 1, N
         WRITE (6, *) A(I)
   10 CONTINUE
      END
