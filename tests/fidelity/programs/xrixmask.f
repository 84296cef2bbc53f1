      PROGRAM XRIXMK
C     Conditions on the loop index (==, /=, <=, >) against a bound below,
C     inside and above the range, with array temporaries allowed.
      REAL A(20), B(20), C(20)
      INTEGER I, K, M, MS(11)
      DATA MS /-7, 0, 1, 2, 10, 18, 19, 20, 21, 22, 30/
      DO 5 I = 1, 20
         B(I) = REAL(I)
    5 CONTINUE
      DO 100 K = 1, 11
         M = MS(K)
         CALL LE(A, B, 20, M)
         CALL EQ(A, B, 20, M)
         CALL NE(A, B, 20, M)
         CALL EQEL(A, C, B, 20, M)
         CALL NEEL(A, C, B, 20, M)
         CALL EQTWO(A, C, B, 20, M)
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
      SUBROUTINE EQ(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 8 I = 1, N
         A(I) = -1.0
    8 CONTINUE
      DO 10 I = 1, N
         IF (I .EQ. M) A(I) = B(I) * 3.0
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' EQ', M, A
      END
      SUBROUTINE NE(A, B, N, M)
      REAL A(N), B(N)
      INTEGER I, N, M
      DO 8 I = 1, N
         A(I) = -1.0
    8 CONTINUE
      DO 10 I = 1, N
         IF (M .NE. I + 1) A(I) = B(I) + 0.5
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.1)') ' NE', M, A
      END
      SUBROUTINE EQEL(A, C, B, N, M)
      REAL A(N), B(N), C(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I .EQ. M) THEN
            A(I) = B(I)
            C(I) = 0.0
         ELSE
            A(I) = -B(I)
            C(I) = 1.0
         END IF
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' QA', M, A
      WRITE (6, '(A, I4, 20F5.0)') ' QC', M, C
      END
      SUBROUTINE NEEL(A, C, B, N, M)
      REAL A(N), B(N), C(N)
      INTEGER I, N, M
      DO 10 I = 1, N
         IF (I - 2 .NE. M) THEN
            A(I) = B(I)
         ELSE
            A(I) = 9.0
            C(I) = 2.0
         END IF
   10 CONTINUE
      WRITE (6, '(A, I4, 20F5.0)') ' NA', M, A
      WRITE (6, '(A, I4, 20F5.0)') ' NC', M, C
      END
      SUBROUTINE EQTWO(A, C, B, N, M)
      REAL A(N), B(N), C(N)
      INTEGER I, N, M
      DO 10 I = 2, N - 1
         IF (I .EQ. M) A(I) = C(I) + B(I)
         C(I) = A(I) * 2.0
   10 CONTINUE
      WRITE (6, '(A, I4, 20F7.0)') ' E2', M, C
      END
