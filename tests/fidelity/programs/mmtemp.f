C     Matrix products summed through a scalar, as old codes write them:
C     T = 0, the innermost loop adds A*B to T, then T is stored (or added)
C     into the result. Forms that must stay loops sit beside them: the
C     scalar read after the nest, a scalar of another type, the result
C     also an operand, a sum carried over from the last element, a
C     statement between the zero and the loop, a negated plain store.
C     Values are small integers, so every order of summation agrees.
      PROGRAM MMTEMP
      REAL A(30,30), B(30,30), C(30,30), X(30), Y(30), S, T
      DOUBLE PRECISION TD
      INTEGER I, J, K
      COMMON /KEEP/ TC
      REAL TC
      S = 2.0
      DO 10 J = 1, 30
        X(J) = REAL(MOD(J, 4))
        Y(J) = 1.0
        DO 10 I = 1, 30
          A(I,J) = REAL(MOD(I*J, 7))
          B(I,J) = REAL(MOD(I + 2*J, 5))
          C(I,J) = REAL(MOD(I - J + 30, 3))
   10 CONTINUE
      DO 20 J = 1, 30
        DO 20 I = 1, 30
          T = 0.0
          DO 19 K = 1, 30
            T = T + A(I,K)*B(K,J)
   19     CONTINUE
          C(I,J) = T
   20 CONTINUE
      CALL SHOW('STORE', C)
      DO 22 J = 1, 30
        DO 22 I = 1, 30
          T = 0.0
          DO 21 K = 1, 30
            T = T + A(K,I)*B(K,J)
   21     CONTINUE
          C(I,J) = C(I,J) + T
   22 CONTINUE
      CALL SHOW('ADDTA', C)
      DO 24 J = 1, 30
        DO 24 I = 1, 30
          T = 0.0
          DO 23 K = 1, 30
            T = T + S*A(I,K)*B(J,K)
   23     CONTINUE
          C(I,J) = C(I,J) - T
   24 CONTINUE
      CALL SHOW('SUBFAC', C)
      DO 26 J = 1, 30
        DO 26 I = 2, 29
          T = 0.0
          DO 25 K = 1, 30
            T = T + A(I,K)*B(K,J)
   25     CONTINUE
          C(I,J) = T
   26 CONTINUE
      CALL SHOW('ROWS', C)
      DO 28 I = 1, 30
        T = 0.0
        DO 27 K = 1, 30
          T = T + A(I,K)*X(K)
   27   CONTINUE
        Y(I) = T
   28 CONTINUE
      WRITE (6, 100) 'MV', NINT(Y(1)), NINT(Y(30)), NINT(Y(7))
      DO 30 I = 1, 30
        T = 0.0
        DO 29 K = 1, 30
          T = T + A(K,I)*X(K)
   29   CONTINUE
        Y(I) = Y(I) + T
   30 CONTINUE
      WRITE (6, 100) 'MVADD', NINT(Y(1)), NINT(Y(30)), NINT(Y(7))
C     The scalar is read after the nest.
      DO 32 J = 1, 30
        DO 32 I = 1, 30
          T = 0.0
          DO 31 K = 1, 30
            T = T + A(I,K)*B(K,J)
   31     CONTINUE
          C(I,J) = T
   32 CONTINUE
      WRITE (6, 100) 'LIVE', NINT(T)
      CALL SHOW('LIVE', C)
C     A scalar of another type than the result.
      DO 34 J = 1, 30
        DO 34 I = 1, 30
          TD = 0.0D0
          DO 33 K = 1, 30
            TD = TD + A(I,K)*B(K,J)
   33     CONTINUE
          C(I,J) = TD
   34 CONTINUE
      CALL SHOW('DOUBLE', C)
C     A scalar in COMMON.
      DO 36 J = 1, 30
        DO 36 I = 1, 30
          TC = 0.0
          DO 35 K = 1, 30
            TC = TC + A(I,K)*B(K,J)
   35     CONTINUE
          C(I,J) = TC
   36 CONTINUE
      CALL SHOW('COMMON', C)
C     The result is also an operand.
      DO 37 J = 1, 30
        DO 37 I = 1, 30
          C(I,J) = REAL(MOD(I + J, 3))
   37 CONTINUE
      DO 39 J = 1, 30
        DO 39 I = 1, 30
          T = 0.0
          DO 38 K = 1, 30
            T = T + A(I,K)*C(K,J)
   38     CONTINUE
          C(I,J) = MOD(T, 11.0)
   39 CONTINUE
      CALL SHOW('ALIASM', C)
      DO 41 J = 1, 30
        DO 41 I = 1, 30
          T = 0.0
          DO 40 K = 1, 30
            T = T + A(I,K)*C(K,J)
   40     CONTINUE
          C(I,J) = T
   41 CONTINUE
      CALL SHOW('ALIAS', C)
      CALL SMALL(A, B, C)
C     The sum is carried over from element to element.
      T = 0.0
      DO 43 J = 1, 30
        DO 43 I = 1, 30
          DO 42 K = 1, 30
            T = T + A(I,K)*B(K,J)
   42     CONTINUE
          C(I,J) = T
   43 CONTINUE
      CALL SHOW('CARRY', C)
C     A statement between the zero and the loop.
      DO 45 J = 1, 30
        DO 45 I = 1, 30
          T = 0.0
          X(I) = T + 1.0
          DO 44 K = 1, 30
            T = T + A(I,K)*B(K,J)
   44     CONTINUE
          C(I,J) = T
   45 CONTINUE
      CALL SHOW('BETWEEN', C)
C     A negated plain store.
      DO 47 J = 1, 30
        DO 47 I = 1, 30
          T = 0.0
          DO 46 K = 1, 30
            T = T - A(I,K)*B(K,J)
   46     CONTINUE
          C(I,J) = T
   47 CONTINUE
      CALL SHOW('NEGATE', C)
      WRITE (6, 100) 'X', NINT(X(1)), NINT(X(30))
      CALL ZSTART(A, B, C, X, Y)
  100 FORMAT (1X, A8, 3I10)
      END

C     The accumulator itself set to zero before the innermost loop.
      SUBROUTINE ZSTART(A, B, C, X, Y)
      REAL A(30,30), B(30,30), C(30,30), X(30), Y(30)
      INTEGER I, J, K
      DO 20 J = 1, 30
        DO 20 I = 1, 30
          C(I,J) = 0.0
          DO 10 K = 1, 30
            C(I,J) = C(I,J) + A(K,I)*B(K,J)
   10     CONTINUE
   20 CONTINUE
      CALL SHOW('ZERO', C)
      DO 40 I = 1, 30
        Y(I) = 0.0
        DO 30 K = 1, 30
          Y(I) = A(I,K)*X(K) + Y(I)
   30   CONTINUE
   40 CONTINUE
      WRITE (6, 120) 'ZEROMV', NINT(Y(1)), NINT(Y(30)), NINT(Y(7))
C     Subtracted from zero.
      DO 60 J = 1, 30
        DO 60 I = 1, 30
          C(I,J) = 0.0
          DO 50 K = 1, 30
            C(I,J) = C(I,J) - A(I,K)*B(K,J)
   50     CONTINUE
   60 CONTINUE
      CALL SHOW('ZEROSUB', C)
C     The result is also an operand.
      DO 70 J = 1, 30
        DO 70 I = 1, 30
          C(I,J) = REAL(MOD(I + J, 3))
   70 CONTINUE
      DO 90 J = 1, 30
        DO 90 I = 1, 30
          C(I,J) = 0.0
          DO 80 K = 1, 30
            C(I,J) = C(I,J) + A(I,K)*C(K,J)
   80     CONTINUE
   90 CONTINUE
      CALL SHOW('ZEROALI', C)
C     A statement between the zero and the loop reads the accumulator.
      DO 98 J = 1, 30
        DO 98 I = 1, 30
          C(I,J) = 0.0
          X(I) = C(I,J) + X(I)
          DO 96 K = 1, 30
            C(I,J) = C(I,J) + A(I,K)*B(K,J)
   96     CONTINUE
   98 CONTINUE
      CALL SHOW('ZEROBTW', C)
      WRITE (6, 120) 'ZEROX', NINT(X(1)), NINT(X(30))
  120 FORMAT (1X, A8, 3I10)
      END

C     The scalar is a dummy argument here.
      SUBROUTINE SMALL(A, B, C)
      REAL A(30,30), B(30,30), C(30,30)
      INTEGER I, J, K
      REAL T
      DO 20 J = 1, 30
        DO 20 I = 1, 30
          T = 0.0
          DO 10 K = 1, 30
            T = T + B(K,I)*A(J,K)
   10     CONTINUE
          C(I,J) = T
   20 CONTINUE
      CALL SHOW('SMALL', C)
      CALL DUMMY(A, B, C, T)
      END

      SUBROUTINE DUMMY(A, B, C, T)
      REAL A(30,30), B(30,30), C(30,30), T
      INTEGER I, J, K
      DO 20 J = 1, 30
        DO 20 I = 1, 30
          T = 0.0
          DO 10 K = 1, 30
            T = T + A(I,K)*B(K,J)
   10     CONTINUE
          C(I,J) = T
   20 CONTINUE
      CALL SHOW('DUMMY', C)
      END

      SUBROUTINE SHOW(TAG, C)
      CHARACTER*(*) TAG
      REAL C(30,30)
      INTEGER I, J, M
      M = 0
      DO 10 J = 1, 30
        DO 10 I = 1, 30
          M = MOD(M * 7 + NINT(C(I,J)), 100003)
   10 CONTINUE
      WRITE (6, 100) TAG, NINT(C(1,1)), NINT(C(30,30)), M
  100 FORMAT (1X, A8, 3I10)
      END
