C     A search for the largest element with its place under an enclosing
C     condition: MAXLOC over the condition's mask, under IF (ANY(mask)).
      SUBROUTINE SRCH(A, B, N, XMAX, K)
      INTEGER N, I, K
      REAL A(N), B(N), XMAX
      DO 10 I = 1, N
         IF (B(I) .GT. 0.0) THEN
            IF (A(I) .GT. XMAX) THEN
               XMAX = A(I)
               K = I
            END IF
         END IF
   10 CONTINUE
      END
