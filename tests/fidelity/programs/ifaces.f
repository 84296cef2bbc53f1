C     Several external subroutines and functions called from one
C     program: adjustable and constant-bound arrays, character
C     arguments, function types, a procedure passed as argument and
C     alternate returns.  Each line printed is checked against the
C     value worked out by hand.
      PROGRAM IFACES
      INTEGER NMAX
      PARAMETER (NMAX = 6)
      REAL V(NMAX), TOTAL, ADDUP, SQR
      DOUBLE PRECISION DMEAN, D
      INTEGER K, ICOUNT, NBAD
      LOGICAL ISEVEN
      CHARACTER*12 WORD
      EXTERNAL SQR
      NBAD = 0
      DO 10 K = 1, NMAX
         V(K) = REAL(K)
   10 CONTINUE
      TOTAL = ADDUP(V, NMAX)
      CALL CHECK('ADDUP', TOTAL, 21.0, NBAD)
      CALL SCALE(V, NMAX, 2.0)
      CALL CHECK('SCALE', V(6), 12.0, NBAD)
      D = DMEAN(V, NMAX)
      CALL CHECK('DMEAN', REAL(D), 7.0, NBAD)
      CALL APPLY(SQR, V, 3)
      CALL CHECK('APPLY', V(3), 36.0, NBAD)
      ICOUNT = 0
      DO 20 K = 1, 9
         IF (ISEVEN(K)) ICOUNT = ICOUNT + 1
   20 CONTINUE
      CALL CHECK('ISEVEN', REAL(ICOUNT), 4.0, NBAD)
      WORD = 'interfaces'
      CALL UPPER(WORD)
      PRINT *, 'UPPER  ', WORD
      IF (WORD .NE. 'INTERFACES') NBAD = NBAD + 1
      CALL PICK(2, *30, *40)
      NBAD = NBAD + 1
      GO TO 50
   30 NBAD = NBAD + 1
      GO TO 50
   40 PRINT *, 'PICK   second return taken'
   50 CALL FILL3(V)
      CALL CHECK('FILL3', V(1) + V(2) + V(3), 3.0, NBAD)
      PRINT *, 'FAILURES', NBAD
      END

      SUBROUTINE CHECK(WHAT, GOT, WANT, NBAD)
      CHARACTER*(*) WHAT
      REAL GOT, WANT
      INTEGER NBAD
      IF (ABS(GOT - WANT) .GT. 1.0E-4) THEN
         NBAD = NBAD + 1
         PRINT *, WHAT, ' wrong: ', GOT, ' expected ', WANT
      ELSE
         PRINT *, WHAT, GOT
      END IF
      END

      REAL FUNCTION ADDUP(A, N)
      INTEGER N, I
      REAL A(N)
      ADDUP = 0.0
      DO 10 I = 1, N
         ADDUP = ADDUP + A(I)
   10 CONTINUE
      END

      SUBROUTINE SCALE(A, N, F)
      INTEGER N, I
      REAL A(*), F
      DO 10 I = 1, N
         A(I) = A(I) * F
   10 CONTINUE
      END

      DOUBLE PRECISION FUNCTION DMEAN(A, N)
      INTEGER N, I
      REAL A(N)
      DMEAN = 0.0D0
      DO 10 I = 1, N
         DMEAN = DMEAN + DBLE(A(I))
   10 CONTINUE
      DMEAN = DMEAN / DBLE(N)
      END

      REAL FUNCTION SQR(X)
      REAL X
      SQR = X * X
      END

      SUBROUTINE APPLY(F, A, N)
      REAL F, A(N)
      INTEGER N, I
      EXTERNAL F
      DO 10 I = 1, N
         A(I) = F(A(I))
   10 CONTINUE
      END

      LOGICAL FUNCTION ISEVEN(K)
      INTEGER K
      ISEVEN = MOD(K, 2) .EQ. 0
      END

      SUBROUTINE UPPER(S)
      CHARACTER*(*) S
      INTEGER I, C
      DO 10 I = 1, LEN(S)
         C = ICHAR(S(I:I))
         IF (C .GE. ICHAR('a') .AND. C .LE. ICHAR('z'))
     &      S(I:I) = CHAR(C - ICHAR('a') + ICHAR('A'))
   10 CONTINUE
      END

      SUBROUTINE PICK(K, *, *)
      INTEGER K
      IF (K .EQ. 1) RETURN 1
      RETURN 2
      END

      SUBROUTINE FILL3(A)
      INTEGER M
      PARAMETER (M = 3)
      REAL A(M)
      INTEGER I
      DO 10 I = 1, M
         A(I) = 1.0
   10 CONTINUE
      END
