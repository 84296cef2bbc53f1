      PROGRAM XRPEEL
C     Loops that store the element they read at their first or last
C     iteration: the value read changes after that iteration.
      REAL A(12), B(12), C(12)
      INTEGER I, N
      N = 8
      CALL FILL(A, B, C)
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
   10 CONTINUE
      WRITE (6, '(A, 12F7.1)') ' FIRST', A
      CALL FILL(A, B, C)
      DO 20 I = 1, N
         A(I) = A(N) * 2.0 + B(I)
   20 CONTINUE
      WRITE (6, '(A, 12F7.1)') ' LAST ', A
      CALL FILL(A, B, C)
      DO 30 I = 2, 11
         C(I) = A(2) + C(I)
         A(I) = B(I) - 1.0
   30 CONTINUE
      WRITE (6, '(A, 12F7.1)') ' TWO A', A
      WRITE (6, '(A, 12F7.1)') ' TWO C', C
      CALL FILL(A, B, C)
      N = 1
      DO 40 I = 1, N
         A(I) = A(1) + 5.0
   40 CONTINUE
      WRITE (6, '(A, 12F7.1)') ' ONE  ', A
      END
      SUBROUTINE FILL(A, B, C)
      REAL A(12), B(12), C(12)
      INTEGER I
      DO 10 I = 1, 12
         A(I) = REAL(I)
         B(I) = REAL(13 - I)
         C(I) = 0.5 * REAL(I)
   10 CONTINUE
      END
