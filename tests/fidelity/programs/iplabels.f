C     Internal procedures that use the host's DO and branch labels again,
C     with an ASSIGNed GO TO among them.
      PROGRAM IPLAB
      REAL A(10), S
      INTEGER I
      DO 10 I = 1, 10
        A(I) = REAL(I)
   10 CONTINUE
      S = 0.0
      DO 20 I = 1, 10
        IF (A(I) .GT. 5.0) GO TO 20
        S = S + A(I)
   20 CONTINUE
      CALL T1(A, S)
      CALL T2(A, S)
      PRINT '(F12.4)', S
      PRINT '(5F8.2)', A
      CONTAINS
      SUBROUTINE T1(B, T)
      REAL B(10), T
      INTEGER J
      DO 10 J = 1, 10
        B(J) = B(J) * 2.0
   10 CONTINUE
      DO 20 J = 10, 1, -1
        IF (B(J) .LT. 4.0) GO TO 30
        T = T + B(J)
   20 CONTINUE
   30 T = T + 1.0
      END SUBROUTINE T1
      SUBROUTINE T2(B, T)
      REAL B(10), T
      INTEGER J, K
      K = 0
   10 K = K + 1
      ASSIGN 20 TO J
      IF (K .GT. 3) ASSIGN 30 TO J
      GO TO J, (20, 30)
   20 B(K) = B(K) + T
      GO TO 10
   30 DO 40 J = 1, 10, 2
        B(J) = -B(J)
   40 CONTINUE
      END SUBROUTINE T2
      END
