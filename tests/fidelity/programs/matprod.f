      PROGRAM MATPROD
C     MATRIX PRODUCTS AS OLD CODES WRITE THEM: THE INNER PRODUCT WITH A
C     SCALAR SUM, THE THREE-LOOP ACCUMULATION AFTER A ZEROING NEST IN
C     IJK AND JKI ORDER, MATRIX TIMES VECTOR, A TRANSPOSED OPERAND,
C     RECTANGULAR SHAPES AND SUB-BLOCKS OF LARGER DECLARED ARRAYS, AND
C     PRODUCTS THAT MUST STAY LOOPS: ONE ADDED INTO ITS OWN OPERAND AND
C     ONE WHOSE SUM STARTS FROM THE OLD RESULT.
      INTEGER LDA, N, M, L, I, J, K
      PARAMETER (LDA = 7)
      DOUBLE PRECISION A(LDA,LDA), B(LDA,LDA), C(LDA,LDA), D(LDA,LDA)
      DOUBLE PRECISION X(LDA), Y(LDA), S
      N = 4
      M = 3
      L = 5
      DO 10 J = 1, LDA
         DO 10 I = 1, LDA
            A(I,J) = DBLE(I + 2*J) / 4.0D0
            B(I,J) = DBLE(3*I - J)
            C(I,J) = -1.0D0
            D(I,J) = DBLE(I*J)
   10 CONTINUE
      DO 15 I = 1, LDA
         X(I) = DBLE(I) - 2.5D0
   15 CONTINUE
C     C = A*B BY INNER PRODUCTS (N BY N)
      DO 30 I = 1, N
         DO 30 J = 1, N
            S = 0.0D0
            DO 20 K = 1, N
               S = S + A(I,K)*B(K,J)
   20       CONTINUE
            C(I,J) = S
   30 CONTINUE
      CALL SHOW('INNER', C, LDA, LDA, LDA)
C     C = A*B (M BY L) ZEROED, THEN ACCUMULATED IN IJK ORDER
      DO 40 J = 1, L
         DO 40 I = 1, M
            C(I,J) = 0.0D0
   40 CONTINUE
      DO 50 I = 1, M
         DO 50 J = 1, L
            DO 50 K = 1, N
               C(I,J) = C(I,J) + A(I,K)*B(K,J)
   50 CONTINUE
      CALL SHOW('IJK', C, LDA, LDA, LDA)
C     THE SAME IN JKI ORDER, THE COLUMN ORDER OF FORTRAN STORAGE
      DO 70 J = 1, L
         DO 60 I = 1, M
            C(I,J) = 0.0D0
   60    CONTINUE
         DO 70 K = 1, N
            DO 70 I = 1, M
               C(I,J) = C(I,J) + A(I,K)*B(K,J)
   70 CONTINUE
      CALL SHOW('JKI', C, LDA, LDA, LDA)
C     MATRIX TIMES VECTOR AND TRANSPOSED MATRIX TIMES VECTOR
      DO 80 I = 1, N
         Y(I) = 0.0D0
   80 CONTINUE
      DO 90 J = 1, L
         DO 90 I = 1, N
            Y(I) = Y(I) + B(I,J)*X(J)
   90 CONTINUE
      WRITE (6, 100) 'BX', (Y(I), I = 1, N)
      DO 95 J = 1, L
         S = 0.0D0
         DO 94 I = 1, N
            S = S + A(I,J)*X(I)
   94    CONTINUE
         Y(J) = S
   95 CONTINUE
      WRITE (6, 100) 'ATX', (Y(I), I = 1, L)
C     C = TRANSPOSE(A)*B
      DO 120 J = 1, N
         DO 110 I = 1, N
            C(I,J) = 0.0D0
  110    CONTINUE
         DO 120 K = 1, M
            DO 120 I = 1, N
               C(I,J) = C(I,J) + A(K,I)*B(K,J)
  120 CONTINUE
      CALL SHOW('ATB', C, LDA, LDA, LDA)
C     THE SUM STARTS FROM THE OLD RESULT: D = D + A*B
      DO 130 J = 1, N
         DO 130 I = 1, N
            DO 130 K = 1, N
               D(I,J) = D(I,J) + A(I,K)*B(K,J)
  130 CONTINUE
      CALL SHOW('D+AB', D, LDA, LDA, LDA)
C     ADDED INTO ITS OWN OPERAND: EACH ROW OF A READS WHAT WAS WRITTEN
      DO 140 J = 1, N
         DO 140 I = 1, N
            DO 140 K = 1, N
               A(I,J) = A(I,J) + A(I,K)*B(K,J)
  140 CONTINUE
      CALL SHOW('SELF', A, LDA, LDA, LDA)
C     A PRODUCT OF NO TERMS LEAVES THE ZEROS
      K = 0
      DO 160 J = 1, 2
         DO 160 I = 1, 2
            C(I,J) = 0.0D0
            DO 150 L = 1, K
               C(I,J) = C(I,J) + A(I,L)*B(L,J)
  150       CONTINUE
  160 CONTINUE
      CALL SHOW('EMPTY', C, LDA, 2, 2)
  100 FORMAT (1X, A4, 7F12.4)
      END
      SUBROUTINE SHOW(WHAT, C, LDC, M, N)
      CHARACTER*(*) WHAT
      INTEGER LDC, M, N, I, J
      DOUBLE PRECISION C(LDC,*), T
      T = 0.0D0
      DO 10 J = 1, N
         DO 10 I = 1, M
            T = T + C(I,J)*DBLE(I + 10*J)
   10 CONTINUE
      WRITE (6, 100) WHAT, T, (C(I,1), I = 1, M)
  100 FORMAT (1X, A5, F16.4, 7F11.4)
      END
