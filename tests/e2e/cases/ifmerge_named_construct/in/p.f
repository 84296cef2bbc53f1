      SUBROUTINE P(A, B, X, N)
      REAL A(N), B(N), X
      INTEGER I, N
      IF (X .GT. 0.0) THEN
         A(1) = 1.0
      ENDIF
      L2: IF (X .GT. 0.0) THEN
         B(1) = 2.0
      ENDIF L2
      L3: IF (X .LT. 0.0) THEN
         A(2) = 3.0
      ENDIF L3
      IF (X .LT. 0.0) THEN
         B(2) = 4.0
      ENDIF
      END
