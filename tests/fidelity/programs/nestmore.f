      PROGRAM NESTMR
C     More nests for the restructuring strategy: loops in the wrong
C     order, a transposed operand, partial and triangular ranges, a
C     dependence carried by the outer loop, bounds known only at run
C     time, three levels, index arrays, row sums and conditions.
      INTEGER N, M, K
      PARAMETER (N = 7, M = 4, K = 3)
      REAL A(N,M), B(N,M), C(M,N), D(N,M,K), E(N,M,K), R(M), Q(N)
      REAL S, P
      INTEGER IX(N), I, J, L
      DO 10 J = 1, M
         DO 10 I = 1, N
            B(I,J) = REAL(I) + 0.25 * REAL(J * J)
            A(I,J) = 0.0
   10 CONTINUE
      DO 15 I = 1, N
         IX(I) = MOD(3 * I, N) + 1
         Q(I) = 0.0
   15 CONTINUE
C     Inner loop over the second dimension: an interchange candidate.
      DO 20 I = 1, N
         DO 20 J = 1, M
            A(I,J) = B(I,J) * 2.0 + REAL(J)
   20 CONTINUE
      CALL SHOW('ORDER', A, N, M)
C     A transposed operand.
      DO 30 J = 1, M
         DO 30 I = 1, N
            C(J,I) = A(I,J) - B(I,J)
   30 CONTINUE
      WRITE (*, '(7F8.2)') ((C(J,I), I = 1, N), J = 1, M)
C     A part of each column only.
      DO 40 J = 1, M
         DO 40 I = 2, N - 1
            A(I,J) = B(I,J) + B(I-1,J) + B(I+1,J)
   40 CONTINUE
      CALL SHOW('PART', A, N, M)
C     A triangle.
      DO 50 J = 1, M
         DO 50 I = J, N
            A(I,J) = REAL(I - J)
   50 CONTINUE
      CALL SHOW('TRI', A, N, M)
C     The outer loop carries a dependence.
      DO 60 J = 2, M
         DO 60 I = 1, N
            A(I,J) = A(I,J-1) + B(I,J)
   60 CONTINUE
      CALL SHOW('CARRY', A, N, M)
C     Bounds known at run time only.
      CALL RUNTIM(A, B, N, M, N - 2, M - 1)
      CALL SHOW('RUNTIM', A, N, M)
C     Three levels.
      DO 70 L = 1, K
         DO 70 J = 1, M
            DO 70 I = 1, N
               D(I,J,L) = REAL(I + J + L)
               E(I,J,L) = D(I,J,L) * REAL(L)
   70 CONTINUE
      S = 0.0
      DO 75 L = 1, K
         DO 75 J = 1, M
            DO 75 I = 1, N
               S = S + E(I,J,L)
   75 CONTINUE
      WRITE (*, '(A, F12.2)') ' THREE', S
C     An index array inside the inner loop, nothing of it assigned.
      DO 80 J = 1, M
         DO 80 I = 1, N
            A(I,J) = B(IX(I),J) + Q(1) * 0.0
   80 CONTINUE
      CALL SHOW('INDEX', A, N, M)
      DO 85 I = 1, N
         Q(I) = REAL(I) * 0.5
   85 CONTINUE
      DO 90 J = 1, M
         DO 90 I = 1, N
            A(I,J) = Q(IX(I)) + REAL(J)
   90 CONTINUE
      CALL SHOW('GATHER', A, N, M)
C     Row sums and a product.
      DO 100 J = 1, M
         R(J) = 0.0
         DO 100 I = 1, N
            R(J) = R(J) + A(I,J)
  100 CONTINUE
      P = 1.0
      DO 110 J = 1, M
         DO 110 I = 1, N
            P = P * (1.0 + A(I,J) / 100.0)
  110 CONTINUE
      WRITE (*, '(A, 4F10.3, F12.5)') ' SUMS', R, P
C     A condition in the inner loop.
      DO 120 J = 1, M
         DO 120 I = 1, N
            IF (A(I,J) .GT. 3.0) THEN
               A(I,J) = A(I,J) - 3.0
            ELSE
               A(I,J) = -A(I,J)
            END IF
  120 CONTINUE
      CALL SHOW('COND', A, N, M)
C     Statements before and after the inner loop.
      DO 140 J = 1, M
         R(J) = REAL(J)
         DO 130 I = 1, N
            A(I,J) = B(I,J) - R(J)
  130    CONTINUE
         R(J) = R(J) + A(1,J)
  140 CONTINUE
      CALL SHOW('DIST', A, N, M)
      WRITE (*, '(A, 4F10.3)') ' R', R
      END

      SUBROUTINE RUNTIM(A, B, N, M, NN, MM)
      INTEGER N, M, NN, MM, I, J
      REAL A(N,M), B(N,M)
      DO 10 J = 1, MM
         DO 10 I = 1, NN
            A(I,J) = B(I,J) * 3.0
   10 CONTINUE
      DO 20 J = 1, M
         DO 20 I = 1, N
            B(I,J) = A(I,J) + 1.0
   20 CONTINUE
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
