C     Matrix products written as loop nests: each order of the operands'
C     indices, matrix-vector products, a scalar factor, a section of the
C     rows, and zero starts that must stay. Values are small integers, so
C     that every order of summation gives the same results.
      PROGRAM MMKERN
      REAL A(40,40), B(40,40), C(40,40), X(40), Y(40), S
      DOUBLE PRECISION D(40,40)
      INTEGER I, J, K
      S = 3.0
      DO 10 J = 1, 40
        X(J) = REAL(MOD(J, 4))
        DO 10 I = 1, 40
          A(I,J) = REAL(MOD(I*J, 7))
          B(I,J) = REAL(MOD(I + 2*J, 5))
          C(I,J) = REAL(MOD(I - J + 40, 3))
          D(I,J) = 0.0D0
   10 CONTINUE
      DO 20 J = 1, 40
      DO 20 I = 1, 40
      DO 20 K = 1, 40
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   20 CONTINUE
      CALL SHOW('TRANSA', C)
      DO 21 J = 1, 40
      DO 21 I = 1, 40
      DO 21 K = 1, 40
        C(I,J) = C(I,J) + A(I,K)*B(K,J)
   21 CONTINUE
      CALL SHOW('PLAIN', C)
      DO 22 J = 1, 40
      DO 22 I = 1, 40
      DO 22 K = 1, 40
        C(I,J) = C(I,J) - A(I,K)*B(J,K)
   22 CONTINUE
      CALL SHOW('TRANSB', C)
      DO 23 J = 1, 40
      DO 23 I = 1, 40
      DO 23 K = 1, 40
        C(I,J) = C(I,J) + A(K,I)*B(J,K)
   23 CONTINUE
      CALL SHOW('TRANSAB', C)
      DO 24 J = 1, 40
      DO 24 I = 1, 40
      DO 24 K = 1, 40
        C(I,J) = C(I,J) + A(I,K)*B(K,J)*S
   24 CONTINUE
      CALL SHOW('FACTOR', C)
      DO 25 J = 1, 40
      DO 25 I = 2, 39
      DO 25 K = 1, 40
        C(I,J) = C(I,J) + A(I,K)*B(K,J)
   25 CONTINUE
      CALL SHOW('ROWS', C)
      DO 26 J = 1, 40
      DO 26 I = 1, 40
      DO 26 K = 1, 40
        D(I,J) = D(I,J) + A(I,K)*B(K,J)
   26 CONTINUE
      WRITE (6, 100) 'MIXED', NINT(D(1,1)), NINT(D(40,40)), NINT(D(7,3))
      DO 30 I = 1, 40
        Y(I) = 1.0
   30 CONTINUE
      DO 31 I = 1, 40
      DO 31 K = 1, 40
        Y(I) = Y(I) + A(K,I)*X(K)
   31 CONTINUE
      WRITE (6, 100) 'XA', NINT(Y(1)), NINT(Y(40)), NINT(Y(9))
      DO 32 I = 1, 40
      DO 32 K = 1, 40
        Y(I) = Y(I) + A(I,K)*X(K)
   32 CONTINUE
      WRITE (6, 100) 'AX', NINT(Y(1)), NINT(Y(40)), NINT(Y(9))
      DO 40 J = 1, 40
      DO 40 I = 1, 40
        C(I,J) = 0.0
   40 CONTINUE
      WRITE (6, 100) 'BETWEEN', NINT(C(1,1))
      DO 41 J = 1, 40
      DO 41 I = 1, 40
      DO 41 K = 1, 40
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   41 CONTINUE
      CALL SHOW('ZEROPRT', C)
      DO 50 J = 1, 40
      DO 50 I = 2, 39
        C(I,J) = 0.0
   50 CONTINUE
      DO 51 J = 1, 40
      DO 51 I = 1, 40
      DO 51 K = 1, 40
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   51 CONTINUE
      CALL SHOW('ZEROSEC', C)
      DO 60 J = 1, 40
      DO 60 I = 1, 40
        C(I,J) = 0.0
   60 CONTINUE
      DO 61 J = 1, 40
      DO 61 I = 1, 40
      DO 61 K = 1, 40
        C(I,J) = C(I,J) - A(I,K)*B(K,J)
   61 CONTINUE
      CALL SHOW('ZEROADJ', C)
  100 FORMAT (1X, A8, 3I10)
      END

      SUBROUTINE SHOW(TAG, C)
      CHARACTER*(*) TAG
      REAL C(40,40)
      INTEGER I, J, M
      M = 0
      DO 10 J = 1, 40
        DO 10 I = 1, 40
          M = MOD(M * 7 + NINT(C(I,J)), 100003)
   10 CONTINUE
      WRITE (6, 100) TAG, NINT(C(1,1)), NINT(C(40,40)), M
  100 FORMAT (1X, A8, 3I10)
      END
