      SUBROUTINE GATHER(A, B, N, K)
C     The positive values packed onto the end of the list B(1:K).
      INTEGER N, K, I
      REAL A(N), B(*)
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I) * 2.0
         END IF
   10 CONTINUE
      END
      SUBROUTINE SPREAD(A, B, C, N)
C     Values taken in order from B where the test holds, under ELSE.
      INTEGER N, K, I
      REAL A(N), B(N), C(N)
      K = 0
      DO 10 I = 1, N
         IF (A(I) .LT. 2.0) THEN
            C(I) = 0.0
         ELSE
            K = 1 + K
            C(I) = B(K)
         END IF
   10 CONTINUE
      END
      SUBROUTINE KEPT(A, B, N, K)
C     The test reads the list being filled: the loop stays.
      INTEGER N, K, I
      REAL A(N), B(N)
      DO 10 I = 1, N
         IF (B(I) .LT. 3.0) THEN
            K = K + 1
            B(K) = A(I)
         END IF
   10 CONTINUE
      END
