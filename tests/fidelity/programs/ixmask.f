      PROGRAM IXMASK
C     Conditions on the loop index against a bound below, inside and
C     above the range: blocks over a sub-range of the iterations.
      REAL A(20), B(20), C(20)
      INTEGER I, K, M
      DO 5 I = 1, 20
         B(I) = REAL(I)
    5 CONTINUE
      DO 100 K = 0, 5
         M = -5 + 7 * K
         CALL LE(A, B, 20, M)
         CALL GT(C, B, 20, M)
         CALL GE(A, C, B, 20, M)
  100 CONTINUE
      END
      SUBROUTINE LE(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 8 I = 1, N
         A(I) = -1.0
    8 CONTINUE
      DO 10 I = 1, N
         IF (I .LE. M) A(I) = B(I)
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' LE', M, A
      END
      SUBROUTINE GT(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I .GT. M) THEN
            A(I) = B(I)
         ELSE
            A(I) = 0.0
         END IF
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' GT', M, A
      END
      SUBROUTINE GE(A, C, B, N, M)
      REAL A(N), B(N), C(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (M .LT. I + 2) A(I) = B(I) * 2.0
         IF (I - 1 .GE. M) C(I) = 7.0
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' GE', M, A
      WRITE (6, '(A, I4, 20F5.0)') ' GE', M, C
      END
