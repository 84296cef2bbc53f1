      PROGRAM NESTDS
C     Nests whose outer loop holds statements beside its inner loop:
C     the pieces may be distributed where no dependence runs backward
C     from a later statement to an earlier one across iterations.
      INTEGER N, M
      PARAMETER (N = 7, M = 4)
      REAL A(N,M), B(N,M), R(M), Q(M), U(N), V(N), W(M)
      INTEGER I, J
      DO 10 J = 1, M
         DO 10 I = 1, N
            B(I,J) = REAL(I) + 0.25 * REAL(J * J)
   10 CONTINUE
C     Statements before and after the inner loop, the inner loop chosen.
      DO 30 J = 1, M
         R(J) = REAL(J) * 1.5
         DO 20 I = 1, N
            A(I,J) = B(I,J) - R(J)
   20    CONTINUE
         Q(J) = R(J) + A(1,J) + A(N,J)
   30 CONTINUE
      CALL SHOW('TWO SIDES', A, N, M)
      WRITE (*, '(A, 4F9.3)') ' R', R
      WRITE (*, '(A, 4F9.3)') ' Q', Q
C     The outer loop chosen: its statements around the inner loop.
      DO 50 I = 1, N
         U(I) = B(I,1) * 0.5
         DO 40 J = 1, M
            A(I,J) = B(I,J) * 2.0 + U(I)
   40    CONTINUE
         V(I) = A(I,2) + U(I)
   50 CONTINUE
      CALL SHOW('OUTER', A, N, M)
      WRITE (*, '(A, 7F8.2)') ' U', U
      WRITE (*, '(A, 7F8.2)') ' V', V
C     A statement after the inner loop only.
      DO 70 J = 1, M
         DO 60 I = 1, N
            A(I,J) = B(I,J) + 1.0
   60    CONTINUE
         W(J) = A(2,J) * 3.0
   70 CONTINUE
      CALL SHOW('AFTER', A, N, M)
      WRITE (*, '(A, 4F9.3)') ' W', W
C     A value carried back from the later statement to the earlier one:
C     the pieces must not be separated.
      R(1) = 1.0
      DO 90 J = 2, M
         Q(J) = R(J-1) * 2.0
         DO 80 I = 1, N
            A(I,J) = B(I,J) + Q(J)
   80    CONTINUE
         R(J) = Q(J) + A(3,J)
   90 CONTINUE
      CALL SHOW('CARRIED', A, N, M)
      WRITE (*, '(A, 4F10.2)') ' R', R
C     A scalar set before the inner loop and read after it.
      DO 110 J = 1, M
         S = REAL(J) + 0.5
         DO 100 I = 1, N
            A(I,J) = B(I,J) * S
  100    CONTINUE
         W(J) = S + A(1,J)
  110 CONTINUE
      CALL SHOW('SCALAR', A, N, M)
      WRITE (*, '(A, 4F9.3)') ' W', W
      END

      SUBROUTINE SHOW(T, A, N, M)
      CHARACTER*(*) T
      INTEGER N, M, I, J
      REAL A(N,M)
      WRITE (*, '(1X, A)') T
      DO 10 J = 1, M
         WRITE (*, '(7F8.2)') (A(I,J), I = 1, N)
   10 CONTINUE
      END
