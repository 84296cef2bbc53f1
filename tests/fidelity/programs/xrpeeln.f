      PROGRAM XRPEELN
C     Loops whose first or last iterations conflict with an element the
C     vector reads, run with counts 0, 1, 2, 3 and many.
      REAL A(-2:40), B(40), C(40)
      INTEGER I, J, K, NS(5)
      DATA NS /0, 1, 2, 3, 17/
      DO 100 K = 1, 5
         CALL RUN(NS(K))
  100 CONTINUE
      CALL FILL(A, B, C)
      DO 110 I = 1, 20
         A(I) = A(1) + B(I)
  110 CONTINUE
      WRITE (6, '(A, 8F7.1)') ' CONST', (A(J), J = 1, 8)
      END
      SUBROUTINE RUN(N)
      REAL A(-2:40), B(40), C(40), T, S
      INTEGER I, J, N
      CALL FILL(A, B, C)
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
   10 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' FRONT', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 20 I = 1, N
         A(I) = A(N) * 2.0 + B(I)
   20 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' BACK ', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 30 I = 3, N + 2
         C(I) = A(3) + C(I)
         A(I) = B(I) - 1.0
   30 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' TWO A', N, (A(J), J = 1, 8)
      WRITE (6, '(A, I3, 8F7.1)') ' TWO C', N, (C(J), J = 1, 8)
      CALL FILL(A, B, C)
      T = -1.0
      DO 40 I = 1, N
         T = B(I) * 0.5
         A(I) = A(1) + T
   40 CONTINUE
      WRITE (6, '(A, I3, F7.1, 8F7.1)') ' TEMP ', N, T,
     &      (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      S = 0.0
      DO 50 I = 1, N
         S = S + A(I)
         A(I) = A(1) - B(I)
   50 CONTINUE
      WRITE (6, '(A, I3, F7.1, 8F7.1)') ' SUM  ', N, S,
     &      (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 60 I = 1, N
         A(I) = A(1) + B(I)
   60 CONTINUE
      WRITE (6, '(A, I3, I3, 8F7.1)') ' INDEX', N, I,
     &      (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 70 I = 2, 2 * N, 2
         A(I) = A(2) + B(I)
   70 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' STEP ', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      IF (N .GE. 2) THEN
         DO 80 I = 1, N
            A(I) = A(N - 1) + B(I)
   80    CONTINUE
      END IF
      WRITE (6, '(A, I3, 8F7.1)') ' NM1  ', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 82 I = 1, N
         A(I) = A(2) + B(I)
   82 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' PEEL2', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 84 I = 1, N
         A(I) = A(3) + B(I)
   84 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' PEEL3', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 86 I = 1, N
         A(I) = A(N - 1) + B(I)
   86 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' NM1B ', N, (A(J), J = 1, 8)
C     Two loops the vectoriser may join: a peel of the joined body
C     would run the second loop's first iteration too early.
      CALL FILL(A, B, C)
      DO 87 I = 1, N
         A(I) = A(1) + B(I)
   87 CONTINUE
      DO 88 I = 1, N
         A(I) = A(2) * B(I)
   88 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' JOIN ', N, (A(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 90 I = 1, N
         B(I) = A(I) + 1.0
         A(I + 1) = A(1) * B(I)
   90 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' NEXT ', N, (A(J), J = 1, 8)
      END
      SUBROUTINE FILL(A, B, C)
      REAL A(-2:40), B(40), C(40)
      INTEGER I
      DO 10 I = 1, 40
         A(I) = REAL(I)
         A(I - 3) = REAL(I - 3)
         B(I) = REAL(41 - I)
         C(I) = 0.5 * REAL(I)
   10 CONTINUE
      END
