      SUBROUTINE P(A, B, X, N)
      REAL A(N), B(N), X
      INTEGER I, N
CZD$ SKIP
      DO 20 I = 1, N
         IF (X .GT. 0.0) THEN
            A(I) = 1.0
         ENDIF
         L2: IF (X .GT. 0.0) THEN
            B(I) = 2.0
         ENDIF L2
         IF (X .LT. 0.0) THEN
            A(I) = -1.0
         ENDIF
         IF (X .LT. 0.0) B(1:N) = -2.0
   20 CONTINUE
      END
