      PROGRAM CNTPACK
C     A counter raised under a mask and used as the subscript of stores
C     and fetches: the elements that pass the test are gathered into a
C     packed list or spread back from one. Counts 0, 1, 7 and 20.
      INTEGER K, NS(4)
      DATA NS /0, 1, 7, 20/
      DO 100 K = 1, 4
         CALL GATHER(NS(K))
         CALL SPREAD(NS(K))
         CALL KEPT(NS(K))
         CALL ORDER(NS(K))
  100 CONTINUE
      END
      SUBROUTINE FILL(A, C, N)
      INTEGER N, I
      REAL A(N), C(N)
      DO 5 I = 1, N
         A(I) = REAL(MOD(I * 7, 11)) - 4.0
         C(I) = -1.0
    5 CONTINUE
      END
      SUBROUTINE GATHER(N)
C     Positive values packed after a start of 3; two lists at once; the
C     count used after the loop.
      INTEGER N, I, J, K, L
      REAL A(20), B(30), C(20), D(30)
      CALL FILL(A, C, 20)
      DO 5 I = 1, 30
         B(I) = 0.0
         D(I) = 0.0
    5 CONTINUE
      K = 3
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I) * 2.0
         END IF
   10 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' POS ', N, K, (B(J), J = 1, 10)
      L = 0
      DO 20 I = 1, N
         IF (A(I) .LT. 1.0 .AND. C(I) .LT. 0.0) THEN
            L = 1 + L
            B(L) = A(I) + C(I)
            D(L) = A(I)
         END IF
   20 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' NEG ', N, L, (B(J), J = 1, 10)
      WRITE (6, '(A, I3, I3, 10F6.1)') ' NEGD', N, L, (D(J), J = 1, 10)
C     The list filled in the ELSE part; the THEN part sets other values.
      K = 0
      DO 30 I = 1, N
         IF (A(I) .GT. 2.0) THEN
            C(I) = A(I) - 2.0
         ELSE
            K = K + 1
            D(K) = A(I) - C(I)
         END IF
   30 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' ELSE', N, K, (D(J), J = 1, 10)
      WRITE (6, '(A, I3, I3, 10F6.1)') ' ELSC', N, K, (C(J), J = 1, 10)
      END
      SUBROUTINE SPREAD(N)
C     Values taken in order from a list to the places where the test
C     holds; the others keep their value.
      INTEGER N, I, J, K
      REAL A(20), B(30), C(20)
      CALL FILL(A, C, 20)
      DO 5 I = 1, 30
         B(I) = 10.0 * REAL(I)
    5 CONTINUE
      K = 0
      DO 10 I = 1, N
         IF (A(I) .GE. 2.0) THEN
            K = K + 1
            C(I) = B(K)
         END IF
   10 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' SPR ', N, K, (C(J), J = 1, 10)
C     Under ELSE, with the THEN part setting the same target.
      K = 2
      DO 20 I = 1, N
         IF (A(I) .LT. 2.0) THEN
            C(I) = A(I) * 0.5
         ELSE
            K = 1 + K
            C(I) = B(K)
         END IF
   20 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' SPRE', N, K, (C(J), J = 1, 10)
      END
      SUBROUTINE KEPT(N)
C     Shapes that stay loops: the packed list is read again in the loop,
C     the stored value names the counter, the counter steps by two.
      INTEGER N, I, J, K
      REAL A(20), B(30), C(20)
      CALL FILL(A, C, 20)
      DO 5 I = 1, 30
         B(I) = 0.0
    5 CONTINUE
      K = 0
      DO 10 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I)
         END IF
         C(I) = B(I)
   10 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' RD  ', N, K, (C(J), J = 1, 10)
      K = 0
      DO 20 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I) + REAL(K)
         END IF
   20 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' NK  ', N, K, (B(J), J = 1, 10)
      K = 0
      DO 30 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            K = K + 2
            B(K) = A(I)
         END IF
   30 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' TWO ', N, K, (B(J), J = 1, 10)
C     The test reads the list being filled; the THEN part changes the
C     test's operand before the ELSE part; the block does more than
C     fill the list.
      K = 0
      DO 40 I = 1, N
         IF (B(I) .LT. 3.0) THEN
            K = K + 1
            B(K) = A(I) + 5.0
         END IF
   40 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' SELF', N, K, (B(J), J = 1, 10)
      K = 0
      DO 50 I = 1, N
         IF (A(I) .GT. 0.0) THEN
            A(I) = -A(I)
         ELSE
            K = K + 1
            B(K) = A(I)
         END IF
   50 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' FLIP', N, K, (B(J), J = 1, 10)
      K = 0
      DO 60 I = 1, N
         IF (A(I) .LT. 0.0) THEN
            K = K + 1
            B(K) = A(I)
            C(I) = REAL(I)
         END IF
   60 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' MORE', N, K, (B(J), J = 1, 10)
      WRITE (6, '(A, I3, I3, 10F6.1)') ' MORC', N, K, (C(J), J = 1, 10)
      END
      SUBROUTINE ORDER(N)
C     The list filled in the loop's own order: backward, and by threes.
      INTEGER N, I, J, K
      REAL A(20), B(30), C(20)
      CALL FILL(A, C, 20)
      DO 5 I = 1, 30
         B(I) = 0.0
    5 CONTINUE
      K = 0
      DO 10 I = N, 1, -1
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I)
         END IF
   10 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' REV ', N, K, (B(J), J = 1, 10)
      K = 1
      DO 20 I = 2, N, 3
         IF (A(I) .GT. 0.0) THEN
            K = K + 1
            B(K) = A(I) + 0.5
         END IF
   20 CONTINUE
      WRITE (6, '(A, I3, I3, 10F6.1)') ' STR3', N, K, (B(J), J = 1, 10)
      END
