      PROGRAM NESTPACK
C     A list filled in the inner loop of a nest, its count carried over
C     the outer loop; also run under the nest strategy (-eC).
      INTEGER I, J, K, M
      REAL B(40), C(5,6)
      DO 5 I = 1, 40
         B(I) = 0.0
    5 CONTINUE
      DO 25 J = 1, 6
         DO 25 I = 1, 5
            C(I, J) = REAL(MOD(I * J, 4)) - 1.0
   25 CONTINUE
      K = 0
      DO 30 J = 1, 6
         DO 30 I = 1, 5
            IF (C(I, J) .GT. 0.0) THEN
               K = K + 1
               B(K) = C(I, J) * REAL(J)
            END IF
   30 CONTINUE
      WRITE (6, '(A, I3, 12F6.1)') ' NEST', K, (B(M), M = 1, 12)
      END
