C     Loop directives with argument lists: a NODEPCHK name list lets a
C     loop whose subscripts the dependence test cannot separate run in
C     array syntax (here the offset keeps the halves apart); a loop
C     after it without a list keeps its recurrence; ITERATIONS and COUNT
C     give expected trip counts that keep a short loop from unrolling.
      PROGRAM DIRLST
      INTEGER N, M, I
      REAL A(200), B(100), S
      N = 100
      M = 100
      DO 5 I = 1, 200
        A(I) = REAL(MOD(I, 7)) * 0.25
    5 CONTINUE
      DO 6 I = 1, 100
        B(I) = REAL(I) * 0.5
    6 CONTINUE
      CALL SHIFT(A, B, N, M)
      CALL RECUR(B, N, 1)
      CALL SHORT(B, 3)
      S = 0.0
      DO 7 I = 1, 200
        S = S + A(I) * REAL(I)
    7 CONTINUE
      WRITE (6, 100) S
      S = 0.0
      DO 8 I = 1, 100
        S = S + B(I) * REAL(I)
    8 CONTINUE
      WRITE (6, 100) S
  100 FORMAT (1X, F16.4)
      END
      SUBROUTINE SHIFT(A, B, N, M)
      INTEGER N, M, I
      REAL A(*), B(N)
CZD$ NODEPCHK(A)
      DO 10 I = 1, N
        A(I+M) = B(I) + A(I)
   10 CONTINUE
      DO 20 I = 1, N
        A(I+1) = A(I) * 0.5 + B(I)
   20 CONTINUE
      END
      SUBROUTINE RECUR(B, N, K)
      INTEGER N, K, J
      REAL B(N)
CZD$ NODEPCHK(A)
      DO 30 J = 1 + K, N
        B(J) = B(J-K) * 0.75 + 1.0
   30 CONTINUE
      END
      SUBROUTINE SHORT(B, N)
      INTEGER N, J
      REAL B(*)
CZD$ COUNT(3)
CZD$ ITERATIONS(J=3)
CZD$ UNROLL
      DO 40 J = 2, N
        B(J) = B(J-1) + B(J)
   40 CONTINUE
      END
