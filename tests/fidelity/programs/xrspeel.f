      PROGRAM XRSPEEL
C     A scalar set at the end of the body and read before its definition
C     in the next pass, run with counts 0, 1, 2, 3 and many.
      INTEGER K, NS(5)
      DATA NS /0, 1, 2, 3, 17/
      DO 100 K = 1, 5
         CALL RUN(NS(K))
         CALL RUNEQ(NS(K))
  100 CONTINUE
      END
      SUBROUTINE RUNEQ(N)
C     E and F share storage: the scalar's source is assigned under
C     another name.
      REAL E(40), F(40), C(40), T
      INTEGER I, J, N
      EQUIVALENCE (E, F)
      DO 5 I = 1, 40
         E(I) = REAL(I)
         C(I) = 0.0
    5 CONTINUE
      T = 0.5
      DO 10 I = 1, N
         C(I) = T + 1.0
         F(I + 1) = C(I) * 3.0
         T = E(I + 1)
   10 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' EQUIV', N, (C(J), J = 1, 8)
      END
      SUBROUTINE RUN(N)
      REAL A(40), B(40), C(40), D(40), T, U, V
      INTEGER I, J, N
      CALL FILL(A, B, C, D)
      T = -1.0
      DO 10 I = 1, N
         C(I) = T + B(I)
         T = A(I) * 2.0
   10 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' ONE  ', N, (C(J), J = 1, 8)
      CALL FILL(A, B, C, D)
      T = 0.5
      U = 0.25
      DO 20 I = 1, N
         C(I) = T * U + B(I)
         D(I) = U - A(I)
         T = A(I) + 1.0
         U = B(I) * 0.5
   20 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' TWO C', N, (C(J), J = 1, 8)
      WRITE (6, '(A, I3, 8F7.1)') ' TWO D', N, (D(J), J = 1, 8)
      CALL FILL(A, B, C, D)
      V = 3.0
      DO 30 I = 1, N
         C(I) = V + B(I)
         V = A(I) - 1.0
   30 CONTINUE
      WRITE (6, '(A, I3, F7.1, 8F7.1)') ' AFTER', N, V,
     &   (C(J), J = 1, 8)
      CALL FILL(A, B, C, D)
      T = 2.0
      DO 40 I = 1, N
         C(I) = T + B(I)
         T = C(I) * 2.0
   40 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' STORE', N, (C(J), J = 1, 8)
      CALL FILL(A, B, C, D)
      T = 1.0
      DO 50 I = 1, 2 * N, 2
         C(I) = T * B(I)
         T = A(I) + A(I + 1)
   50 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' STEP ', N, (C(J), J = 1, 8)
      CALL FILL(A, B, C, D)
      T = 0.0
      DO 60 I = 3, N + 2
         C(I) = T - B(I)
         T = REAL(I) * 3.0
   60 CONTINUE
      WRITE (6, '(A, I3, 8F7.1)') ' INDEX', N, (C(J), J = 1, 8)
      END
      SUBROUTINE FILL(A, B, C, D)
      REAL A(40), B(40), C(40), D(40)
      INTEGER I
      DO 10 I = 1, 40
         A(I) = REAL(I)
         B(I) = REAL(41 - I)
         C(I) = 0.5 * REAL(I)
         D(I) = -REAL(I)
   10 CONTINUE
      END
