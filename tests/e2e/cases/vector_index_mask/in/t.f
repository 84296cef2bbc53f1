      SUBROUTINE LE(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I .LE. M) A(I) = B(I)
   10 CONTINUE
      END
      SUBROUTINE EQ(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I .EQ. M) A(I) = B(I) * 3.0
   10 CONTINUE
      END
      SUBROUTINE NE(A, B, C, N, M)
      REAL A(N), B(N), C(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I .NE. M) THEN
            A(I) = B(I)
         ELSE
            C(I) = 0.0
         END IF
   10 CONTINUE
      END
      SUBROUTINE REAL2(A, B, N, X)
      REAL A(N), B(N), X
      INTEGER I, N
      DO 10 I = 1, N
         IF (I .EQ. X) A(I) = B(I)
   10 CONTINUE
      END
