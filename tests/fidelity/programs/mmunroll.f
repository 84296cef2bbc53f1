C     Matrix products whose summed loop was unrolled by hand: the outer
C     loop steps by U and the statement adds U products at consecutive
C     offsets. Such sums become one MATMUL over a loop U times as long.
C     Forms that must stay as they are sit beside them: offsets with a
C     gap, one term repeated, an unknown count, the accumulator inside
C     the chain. Values are small integers, so every order of summation
C     agrees.
      PROGRAM MMUNRL
      REAL A(36,36), B(36,36), C(36,36)
      INTEGER I, J, K, N
      N = 36
      DO 10 J = 1, 36
        DO 10 I = 1, 36
          A(I,J) = REAL(MOD(I*J, 7))
          B(I,J) = REAL(MOD(I + 2*J, 5))
          C(I,J) = REAL(MOD(I - J + 36, 3))
   10 CONTINUE
      DO 20 K = 1, 36, 4
        DO 20 J = 1, 36
          DO 20 I = 1, 36
            C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K+1)*B(K+1,J)
     &             + A(I,K+2)*B(K+2,J) + A(I,K+3)*B(K+3,J)
   20 CONTINUE
      CALL SHOW('FOUR', C)
      DO 22 K = 3, 32, 3
        DO 22 J = 1, 36
          DO 22 I = 1, 36
            C(I,J) = C(I,J) + A(K,I)*B(K,J) + A(K+1,I)*B(K+1,J)
     &             + A(K+2,I)*B(K+2,J)
   22 CONTINUE
      CALL SHOW('TRANSA', C)
      DO 24 K = 1, 35, 2
        DO 24 J = 2, 35
          DO 24 I = 1, 36
            C(I,J) = C(I,J) + A(I,K)*B(J,K) + A(I,K+1)*B(J,K+1)
   24 CONTINUE
      CALL SHOW('PART', C)
      DO 26 K = 1, 31, 4
        DO 26 J = 1, 36
          DO 26 I = 1, 36
            C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K+1)*B(K+1,J)
     &             + A(I,K+3)*B(K+3,J) + A(I,K+4)*B(K+4,J)
   26 CONTINUE
      CALL SHOW('GAP', C)
      DO 28 K = 1, 36, 2
        DO 28 J = 1, 36
          DO 28 I = 1, 36
            C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K)*B(K,J)
   28 CONTINUE
      CALL SHOW('REPEAT', C)
      DO 30 K = 1, N, 2
        DO 30 J = 1, 36
          DO 30 I = 1, 36
            C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K+1)*B(K+1,J)
   30 CONTINUE
      CALL SHOW('UNKNOWN', C)
      DO 32 K = 1, 36, 2
        DO 32 J = 1, 36
          DO 32 I = 1, 36
            C(I,J) = A(I,K)*B(K,J) + C(I,J) + A(I,K+1)*B(K+1,J)
   32 CONTINUE
      CALL SHOW('MIDDLE', C)
      END

      SUBROUTINE SHOW(TAG, C)
      CHARACTER*(*) TAG
      REAL C(36,36)
      INTEGER I, J, M
      M = 0
      DO 10 J = 1, 36
        DO 10 I = 1, 36
          M = MOD(M * 7 + NINT(C(I,J)), 100003)
   10 CONTINUE
      WRITE (6, 100) TAG, NINT(C(1,1)), NINT(C(36,36)), M
  100 FORMAT (1X, A8, 3I10)
      END
