      PROGRAM DEPSHF
C     Loops over one array with shifted subscripts, with and without
C     RELATION directives, scalars carried between iterations, an
C     EQUIVALENCEd scalar pair and empty loops whose index is read or
C     not read after them.
      INTEGER I, K, M, N, J
      REAL A(40), B(40), T, X, Y, S
      EQUIVALENCE (X, Y)
      N = 10
      K = N
      M = 12
      DO 10 I = 1, 40
         A(I) = I
         B(I) = 0.0
   10 CONTINUE
      DO 20 I = 1, N
         A(I+1) = A(I) + 1.0
   20 CONTINUE
      DO 30 I = 1, N
         A(I) = A(I+2) * 2.0
   30 CONTINUE
      DO 40 I = 1, N
         A(I) = A(I+K) - 1.0
   40 CONTINUE
CZD$ RELATION (M .GE. N)
      DO 50 I = 1, N
         A(I+M) = A(I) + 0.5
   50 CONTINUE
CZD$ RELATION (J .EQ. 2)
      J = 2
      DO 60 I = 1, N
         B(I) = A(I+J) - A(I)
   60 CONTINUE
      T = 0.0
      DO 70 I = 1, N
         T = T + A(I)
         B(I) = T
   70 CONTINUE
      DO 80 I = 1, N
         X = A(I)
         B(I+20) = Y * 2.0
   80 CONTINUE
      S = 0.0
      DO 90 I = 1, N
         IF (A(I) .GT. 5.0) S = A(I)
         B(I+30) = S
   90 CONTINUE
      DO 100 I = 1, 7
  100 CONTINUE
      WRITE (6, '(I4)') I
      DO 110 I = 1, 3
  110 CONTINUE
      I = 0
      DO 120 J = 1, 40
         WRITE (6, '(I4, 2F10.2)') J, A(J), B(J)
  120 CONTINUE
      WRITE (6, '(I4, F10.2)') I, T
      END
