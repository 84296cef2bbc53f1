C     A loop under SKIP: every statement in it, a named IF construct and
C     an IF with array syntax too, is under the directive: no IF is
C     merged, and the loop made of the array assignment is not vectorised.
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
C     Without a directive, IFs on one condition merge, but a named
C     construct is left whole: a merge would drop its name at the head.
      SUBROUTINE Q(A, B, X)
      REAL A(2), B(2), X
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
      IF (X .EQ. 0.0) THEN
         A(1) = 0.0
      ENDIF
      IF (X .EQ. 0.0) THEN
         B(1) = 0.0
      ENDIF
      END
