C     A main program with an INTERFACE block whose internal procedures
C     use the host's labels and each other's again, forward and back.
      PROGRAM IFCLAB
      INTERFACE
        SUBROUTINE EXT(A, N)
        REAL A
        INTEGER N
        END SUBROUTINE EXT
      END INTERFACE
      REAL X
      INTEGER I, N
      N = 0
      DO 20 I = 1, 6
        X = REAL(I)
        IF (X .GT. 3.0) GO TO 10
        X = X + 0.25
   10   CALL EXT(X, N)
        CALL S1(X)
        CALL S2(X, I)
        CALL S3(X, I)
        CALL S4(X, I)
        PRINT 100, I, X, N
   20 CONTINUE
  100 FORMAT (I3, F10.4, I5)
      CONTAINS
      SUBROUTINE S1(Y)
      REAL Y
      IF (Y .GT. 2.0) GO TO 10
      Y = Y + 1.0
   10 Y = Y * 2.0
      IF (Y .LT. 8.0) GO TO 20
      Y = Y - 3.0
   20 RETURN
      END SUBROUTINE S1
      SUBROUTINE S2(Z, K)
      REAL Z
      INTEGER K
      GO TO (10, 20, 10), MOD(K, 3) + 1
   10 Z = Z / 2.0
      RETURN
   20 Z = Z + 1.5
  100 FORMAT (A)
      END SUBROUTINE S2
      SUBROUTINE S3(W, K)
      REAL W
      INTEGER K, J
      J = 0
   10 J = J + 1
      W = W + 0.125
      IF (J .LT. K) GO TO 10
      IF (W .GT. 6.0) GO TO 20
      W = -W
   20 RETURN
      END SUBROUTINE S3
      SUBROUTINE S4(V, K)
      REAL V
      INTEGER K
      IF (K - 3) 20, 10, 30
   10 V = V + 10.0
      GO TO 30
   20 V = V - 10.0
   30 IF (V .GT. 100.0) GO TO 10
      END SUBROUTINE S4
      END
      SUBROUTINE EXT(A, N)
      REAL A
      INTEGER N
      A = A + 0.5
      N = N + 1
      END
