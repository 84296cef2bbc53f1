      PROGRAM XRPEELF
C     Loops whose first iteration is peeled and which are then kept
C     loops all the same, run with counts 0, 1, 2, 3 and many: the
C     peeled iteration must not stay behind.
      INTEGER K, NS(5)
      DATA NS /0, 1, 2, 3, 17/
      DO 100 K = 1, 5
         CALL RUN(NS(K))
  100 CONTINUE
      END
      SUBROUTINE RUN(N)
      REAL A(40), B(40), C(40)
      INTEGER I, J, N
      CALL FILL(A, B, C)
      DO 10 I = 1, N
         A(I) = A(1) + B(I)
         C(I) = A(I + 1) * 2.0
   10 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' AHEAD', N, (A(J), J = 1, 8)
      WRITE (6, '(A, I3, 8F7.1)') ' AHEAD', N, (C(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 20 I = 1, N
         A(I) = A(1) + B(I)
         B(I) = A(I + 1) * 2.0
   20 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' BACK ', N, (A(J), J = 1, 8)
      WRITE (6, '(A, I3, 8F7.1)') ' BACK ', N, (B(J), J = 1, 8)
      CALL FILL(A, B, C)
      DO 30 I = 1, N
         A(I) = A(2) * 0.5 + C(I)
         C(I + 1) = A(I) - B(I)
   30 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' NEXT ', N, (A(J), J = 1, 8)
      WRITE (6, '(A, I3, 8F7.1)') ' NEXT ', N, (C(J), J = 1, 8)
      END
      SUBROUTINE FILL(A, B, C)
      REAL A(40), B(40), C(40)
      INTEGER I
      DO 10 I = 1, 40
         A(I) = REAL(I)
         B(I) = REAL(41 - I)
         C(I) = 0.5 * REAL(I)
   10 CONTINUE
      END
