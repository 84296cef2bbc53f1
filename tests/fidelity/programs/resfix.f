C     FUNCTIONS OF FIXED-FORM INPUT WHOSE RESULT IS AN ARRAY: BOUNDS FROM
C     A DUMMY, FROM A NAMED CONSTANT, A CHARACTER ARRAY AND A DOUBLE
C     PRECISION ARRAY, CALLED IN ASSIGNMENTS, EXPRESSIONS, AS ACTUAL
C     ARGUMENTS AND IN LOOPS.
      FUNCTION TWICE(A, N) RESULT(R)
      INTEGER N
      REAL A(N), R(N)
      INTEGER I
      DO 10 I = 1, N
         R(I) = 2.0 * A(I)
   10 CONTINUE
      END

      FUNCTION SQUARES() RESULT(V)
      INTEGER M
      PARAMETER (M = 3)
      INTEGER V(M)
      INTEGER I
      DO 10 I = 1, M
         V(I) = I * I
   10 CONTINUE
      END

      FUNCTION NAMES(K) RESULT(C)
      INTEGER K
      CHARACTER*3 C(2)
      C(1) = 'ONE'
      C(2) = 'TWO'
      IF (K .GT. 1) C(1) = 'UNO'
      END

      FUNCTION HALVES(D, N) RESULT(H)
      INTEGER N
      DOUBLE PRECISION D(N), H(N)
      INTEGER I
      DO 10 I = 1, N
         H(I) = D(I) / 2
   10 CONTINUE
      END

      SUBROUTINE SHOW(X, N)
      INTEGER N
      REAL X(N)
      PRINT 100, X
  100 FORMAT (' SHOW', 8F8.2)
      END

      PROGRAM RESFIX
      INTERFACE
      FUNCTION TWICE(A, N) RESULT(R)
      INTEGER N
      REAL A(N), R(N)
      END FUNCTION
      FUNCTION SQUARES() RESULT(V)
      INTEGER V(3)
      END FUNCTION
      FUNCTION NAMES(K) RESULT(C)
      INTEGER K
      CHARACTER*3 C(2)
      END FUNCTION
      FUNCTION HALVES(D, N) RESULT(H)
      INTEGER N
      DOUBLE PRECISION D(N), H(N)
      END FUNCTION
      END INTERFACE
      REAL X(4), Y(4), Z(4)
      INTEGER I, K(3)
      CHARACTER*3 S(2)
      DOUBLE PRECISION P(3), Q(3)
      DO 20 I = 1, 4
         X(I) = I * 1.5
   20 CONTINUE
      Y = TWICE(X, 4)
      PRINT 200, Y
      Z = TWICE(Y, 4) - X * 0.5 + Y
      PRINT 200, Z
      CALL SHOW(TWICE(Z, 4), 4)
      K = SQUARES() + 1
      PRINT *, K
      S = NAMES(1)
      PRINT *, S(1), ' ', S(2)
      S = NAMES(2)
      PRINT *, S(1), ' ', S(2)
      DO 30 I = 1, 3
         P(I) = I * 3.0D0
   30 CONTINUE
      Q = HALVES(P, 3)
      PRINT *, Q
      DO 40 I = 1, 4
         Z(I) = Z(I) + Y(I)
   40 CONTINUE
      Y = TWICE(Z, 4)
      DO 50 I = 1, 4
         X(I) = Y(I) * 2.0 + Z(I)
   50 CONTINUE
      PRINT 200, X
  200 FORMAT (8F9.2)
      END
