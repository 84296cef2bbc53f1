C     A scalar read before a definition made only under a condition holds
C     the value of the last pass that met the condition, not of the pass
C     before: the loop is no wrap-around. The search for the largest
C     element with its place translates with array temporaries allowed.
      PROGRAM WRAPCOND
      REAL A(40), B(40), XMAX
      INTEGER I, K
      DO 5 I = 1, 40
         A(I) = MOD(I*7, 5) - 2
         B(I) = 0.0
    5 CONTINUE
      CALL WCOND(A, B, 40)
      PRINT *, B
      XMAX = -1.0
      K = 0
      DO 20 I = 1, 40
         IF (A(I) .GT. XMAX) THEN
            XMAX = A(I)
            K = I
         END IF
   20 CONTINUE
      PRINT *, XMAX, K
      END
      SUBROUTINE WCOND(A, B, N)
      INTEGER I, N
      REAL A(N), B(N), S, T
      S = 5.0
      T = 1.0
      DO 10 I = 1, N
         B(I) = S + T
         IF (A(I) .GT. 0.0) S = A(I) + I
         T = A(I)
   10 CONTINUE
      END
