      PROGRAM FUSEMV
C     Neighbouring loops with a statement between them, and sums:
C     a statement run twice would change what is printed.
      REAL A(40), B(40), C(40), S, P, Q
      INTEGER I
      DO 5 I = 1, 40
         B(I) = REAL(MOD(I, 7)) + 0.5
         C(I) = REAL(MOD(I, 3)) + 1.0
    5 CONTINUE
      S = 1.0
      CALL RUN(A, B, C, S, P, Q)
      PRINT '(3F12.3)', S, P, Q
      PRINT '(8F8.2)', A
      END

      SUBROUTINE RUN(A, B, C, S, P, Q)
      REAL A(40), B(40), C(40), S, P, Q
      INTEGER I
      DO 10 I = 1, 40
         A(I) = B(I) + 1.0
   10 CONTINUE
      P = 2.0
      DO 20 I = 1, 40
         S = S + C(I) * P
   20 CONTINUE
      Q = 0.0
      DO 30 I = 1, 40
         Q = Q + A(I)
   30 CONTINUE
      S = S * 2.0
      END
