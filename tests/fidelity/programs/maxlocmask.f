C     Searches for an extreme with its place under an enclosing condition:
C     the place is taken over the condition's mask, under IF (ANY(mask)).
      PROGRAM MAXLOCMASK
      REAL A(60), B(60), C(60)
      INTEGER I, N
      DO 5 I = 1, 60
         A(I) = MOD(I*37, 101) - 50
         B(I) = MOD(I*13, 7) - 3
         C(I) = 0.0
    5 CONTINUE
      DO 10 N = 0, 60, 12
         CALL SRCH1(A, B, C, N)
         CALL SRCH2(A, B, N)
         CALL SRCH3(A, B, N, -5.0)
         CALL SRCH3(A, B, N, 9.0)
   10 CONTINUE
      END
      SUBROUTINE SRCH1(A, B, C, N)
      INTEGER N, I, K
      REAL A(N), B(N), C(N), XMAX
      XMAX = -1000.0
      K = -1
      DO 10 I = 1, N
         IF (B(I) .GT. 0.0) THEN
            IF (A(I) .GT. XMAX) THEN
               XMAX = A(I)
               K = I
            END IF
         END IF
   10 CONTINUE
      PRINT *, 'SRCH1', N, XMAX, K
      XMAX = 1000.0
      K = -1
      DO 20 I = 1, N
         IF (B(I) .LT. 1.0) THEN
            C(I) = A(I) * 2.0
            IF (A(I) .LT. XMAX) THEN
               XMAX = A(I)
               K = I
            END IF
         END IF
   20 CONTINUE
      PRINT *, 'SRCH1', N, XMAX, K, C
      END
      SUBROUTINE SRCH2(A, B, N)
      INTEGER N, I, K
      REAL A(N), B(N), XMAX
      XMAX = 0.0
      K = 0
      DO 10 I = 1, N
         IF (B(I) .NE. 0.0) THEN
            IF (ABS(A(I)) .GT. XMAX) THEN
               XMAX = ABS(A(I))
               K = I
            END IF
         ELSE
            B(I) = 1.0
         END IF
   10 CONTINUE
      PRINT *, 'SRCH2', N, XMAX, K
      END
      SUBROUTINE SRCH3(A, B, N, T)
      INTEGER N, I, K
      REAL A(N), B(N), T, XMIN
      XMIN = T
      K = 0
      DO 10 I = 2, N, 2
         IF (B(I) .GE. -1.0 .AND. A(I) .LT. 40.0) THEN
            IF (A(I) .LT. XMIN) THEN
               XMIN = A(I)
               K = I
            END IF
         END IF
   10 CONTINUE
      PRINT *, 'SRCH3', N, XMIN, K
      END
