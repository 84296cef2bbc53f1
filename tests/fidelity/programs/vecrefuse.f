C     Loops the vectoriser refuses: each must come out as it went in.
      PROGRAM VECREF
      REAL A(8), B(8, 6), S
      INTEGER I, J, K, N
      N = 8
      S = 0.0
      DO 10 I = 1, N
         A(I) = REAL(I) * 1.5
   10 CONTINUE
C     A nest: its inner loop writes.
      DO 30 J = 1, 6
         DO 20 I = 1, N
C           Each element from its indices.
            B(I, J) = A(I) + REAL(J)
            IF (I .EQ. J) WRITE (6, '(2I3, F8.2)') I, J, B(I, J)
   20    CONTINUE
   30 CONTINUE
C     A branch inside the body.
      DO 40 I = 1, N
         IF (A(I) .GT. 6.0) GO TO 40
         S = S + A(I)
   40 CONTINUE
      PRINT '(A, F8.2)', ' S =', S
C     A call in the body.
      K = 0
      DO 50 I = 1, N
         CALL BUMP(K, I)
   50 CONTINUE
      PRINT '(A, I5)', ' K =', K
C     A reduction over a nest.
      S = 0.0
      DO 70 J = 1, 6
         DO 60 I = 1, N
            S = S + B(I, J)
   60    CONTINUE
   70 CONTINUE
      PRINT '(A, F10.2)', ' TOTAL =', S
      END
      SUBROUTINE BUMP(K, I)
      INTEGER K, I
      K = K + I
      END
