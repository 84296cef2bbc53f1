      PROGRAM UNROLL
C     Short constant loops that the translator unrolls, and loops it
C     must leave alone.
      INTEGER A(20), B(4,4), S, I
      DO 1 I = 1, 20
        A(I) = 0
    1 CONTINUE
      CALL ZEROTR(S)
      PRINT *, 'ZERO', S
      CALL COUNTS(A)
      PRINT *, 'COUNTS', A
      CALL NESTED(B)
      PRINT *, 'NESTED', B
      CALL INDEXD(A, I)
      PRINT *, 'INDEX', I, A(1), A(2), A(3)
      CALL LABELD(A, S)
      PRINT *, 'LABEL', S
      CALL EXITS(A, I)
      PRINT *, 'EXIT', I
      CALL BOUNDS(A, S)
      PRINT *, 'BOUNDS', S, A(1), A(2), A(3), A(4), A(5)
      CALL SHARED(A)
      PRINT *, 'SHARED', A(1), A(2), A(3)
      END

      SUBROUTINE SHARED(A)
C     The index lives on in COMMON after the loop.
      INTEGER A(20), L
      COMMON /IDX/ L
      DO 10 L = 1, 3
        A(L) = L * 7
   10 CONTINUE
      CALL SHOWL
      END

      SUBROUTINE SHOWL
      INTEGER L
      COMMON /IDX/ L
      PRINT *, 'L', L
      END

      SUBROUTINE ZEROTR(S)
      INTEGER S, I
      S = 0
      DO 10 I = 5, 1
        S = S + I
   10 CONTINUE
      DO 20 I = 1, 0
        S = S + 100
   20 CONTINUE
      DO 30 I = 3, 4, -1
        S = S + 1000
   30 CONTINUE
      END

      SUBROUTINE COUNTS(A)
      INTEGER A(20), I
      DO 10 I = 7, 7
        A(I) = -I
   10 CONTINUE
      DO 20 I = 10, 4, -3
        A(I) = I + 1
   20 CONTINUE
      DO 30 I = 1, 2
        A(I+17) = A(I+5) * 2 + I
   30 CONTINUE
      DO 40 I = 1, 10, 3
        A(I+10) = I
        A(I+1) = A(I+1) + 1
   40 CONTINUE
      END

      SUBROUTINE NESTED(B)
      INTEGER B(4,4), J, K
      DO 20 J = 1, 2
      DO 20 K = 1, 4
        B(K,J) = K * 10 + J
   20 CONTINUE
      DO 40 J = 3, 4
        DO 30 K = 1, 3
          B(K,J) = B(K,J-2) - J
   30   CONTINUE
        B(4,J) = J
   40 CONTINUE
      END

      SUBROUTINE INDEXD(A, I)
      INTEGER A(20), I
      DO 10 I = 1, 3
        A(I) = I * 2
   10 CONTINUE
      END

      SUBROUTINE LABELD(A, S)
      INTEGER A(20), S, I
      S = 0
      DO 30 I = 1, 3
        IF (I .EQ. 2) GOTO 30
        S = S + I * A(I)
   30 CONTINUE
      DO 50 I = 1, 2
        IF (S .GT. 1000) GOTO 40
        S = S + 1
        GOTO 50
   40   S = S - 1
   50 CONTINUE
      END

      SUBROUTINE EXITS(A, I)
      INTEGER A(20), I
      REAL X(10)
      DO 40 I = 1, 4
        IF (A(I) .GT. 4) GOTO 45
        X(I) = REAL(I)
   40 CONTINUE
   45 CONTINUE
      END

      SUBROUTINE BOUNDS(A, S)
      INTEGER A(20), S, I, K
      K = 2
      DO 50 I = K, K + 2
        K = K + 1
        A(I) = K
   50 CONTINUE
      S = K
      END
