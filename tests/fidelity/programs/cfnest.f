C     Two-level nests whose operands run their loops in different orders:
C     a plain sum, a vector spread over columns, a masked copy, a
C     transposed operand and a permuted three-level nest.
      PROGRAM CFNEST
      REAL A(50,50), B(50,50), C(50,50), V(50), W(50)
      REAL D(6,5,4), E(4,6,5)
      INTEGER I, J, K
      DO 10 J = 1, 50
        V(J) = REAL(J) * 0.5
        W(J) = REAL(51 - J)
        DO 10 I = 1, 50
          B(I,J) = REAL(I - J) * 0.25
          C(I,J) = REAL(I + 2*J) * 0.125
   10 CONTINUE
      DO 20 J = 1, 50
        DO 20 I = 1, 50
          A(I,J) = B(I,J) + C(I,J)
   20 CONTINUE
      CALL SHOW('SUM', A)
      DO 30 J = 1, 50
        DO 30 I = 1, 50
          A(I,J) = V(I)
   30 CONTINUE
      CALL SHOW('SPREADI', A)
      DO 35 J = 1, 50
        DO 35 I = 1, 50
          A(I,J) = W(J) - V(I)
   35 CONTINUE
      CALL SHOW('SPREADJ', A)
      DO 40 J = 1, 50
        DO 40 I = 1, 50
          IF (B(I,J) .GT. 0.0) C(I,J) = B(I,J)
   40 CONTINUE
      CALL SHOW('WHERE', C)
      DO 50 J = 1, 50
        DO 50 I = 1, 50
          A(I,J) = B(J,I) + C(I,J)
   50 CONTINUE
      CALL SHOW('TRANS', A)
      DO 60 K = 1, 4
        DO 60 J = 1, 5
          DO 60 I = 1, 6
            E(K,I,J) = REAL(I + 10*J + 100*K)
   60 CONTINUE
      DO 70 K = 1, 4
        DO 70 J = 1, 5
          DO 70 I = 1, 6
            D(I,J,K) = E(K,I,J) * 2.0
   70 CONTINUE
      PRINT '(A,3F12.2)', 'PERM', D(1,1,1), D(6,5,4), D(3,2,1)
      PRINT '(A,F14.2)', 'PERMSUM', SUM(D)
      END

      SUBROUTINE SHOW(TAG, X)
      CHARACTER*(*) TAG
      REAL X(50,50)
      PRINT '(A,4F12.4)', TAG, X(1,1), X(50,50), X(7,31), X(33,2)
      END
