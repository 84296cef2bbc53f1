C     INTENT decided on the statements as they are written out: a sum
C     whose zero start merges with the loop into S = SUM(A) sets S; a
C     dummy that bounds another dummy and is set in the body is read on
C     entry (a specification expression), so never INTENT(OUT).
      PROGRAM INTENTRW
      REAL A(6), S, B(4,3)
      INTEGER I, LDB, M
      DO 5 I = 1, 6
         A(I) = 0.5 * I
    5 CONTINUE
      S = -1.0
      CALL TOT(A, 6, S)
      WRITE (6, 100) S
      CALL TOT(A, 0, S)
      WRITE (6, 100) S
      LDB = 4
      M = 3
      CALL SETB(B, LDB, M)
      WRITE (6, 110) LDB, B(3,1), B(4,2)
      CALL SETW(LDB, M, S)
      WRITE (6, 110) LDB, S
  100 FORMAT (1X, F8.3)
  110 FORMAT (1X, I4, 2F8.3)
      END
      SUBROUTINE TOT(A, N, S)
      REAL A(*), S
      INTEGER N, I
      S = 0.0
      DO 10 I = 1, N
         S = S + A(I)
   10 CONTINUE
      END
      SUBROUTINE SETB(B, LDB, M)
      INTEGER LDB, M, I, J
      REAL B(LDB, *)
      DO 20 J = 1, 2
         DO 20 I = 1, LDB
            B(I,J) = I + 10*J
   20 CONTINUE
      LDB = M
      END
C     A local automatic-like work array bounded by a dummy set later.
      SUBROUTINE SETW(N, M, S)
      INTEGER N, M
      REAL S
      CHARACTER*(8) C
      C = 'SETW'
      S = LEN(C) + N
      N = M + 1
      END
