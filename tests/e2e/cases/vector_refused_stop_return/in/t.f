      SUBROUTINE CHECK(A, B, N, M)
      REAL A(N), B(M, N)
      INTEGER I, J, N, M
C     A loop that may stop the program.
      DO 10 I = 1, N
         A(I) = A(I) * 2.0
         IF (A(I) .LT. 0.0) STOP
   10 CONTINUE
      DO 20 I = 1, N
         IF (A(I) .LT. 0.0) RETURN
         A(I) = A(I) + 1.0
   20 CONTINUE
C     A nest whose inner loop reads input.
      DO 40 J = 1, N
         DO 30 I = 1, M
            READ (5, *) B(I, J)
   30    CONTINUE
   40 CONTINUE
      END
