C     A module of constants, a variable and a procedure with a statement
C     function, in a fixed-form program translated in one run: the program
C     uses the module and has a statement function of its own.
      MODULE TABLES
      INTEGER, PARAMETER :: NN = 4
      REAL SCALE
      CONTAINS
      REAL FUNCTION TOT(X, N)
      INTEGER N, I
      REAL X(N), SQ, Y
      SQ(Y) = Y * Y + SCALE
      TOT = 0.0
      DO 10 I = 1, N
         TOT = TOT + SQ(X(I))
   10 CONTINUE
      END FUNCTION
      SUBROUTINE HALVE(X, N)
      INTEGER N, I
      REAL X(N)
      DO 20 I = 1, N
         X(I) = X(I) / 2.0
   20 CONTINUE
      END SUBROUTINE
      END MODULE
      PROGRAM MODFIX
      USE TABLES
      REAL A(NN), F, Z
      INTEGER I
      F(Z) = 2.0 * Z + 1.0
      SCALE = 0.5
      DO 30 I = 1, NN
         A(I) = REAL(I)
   30 CONTINUE
      PRINT *, TOT(A, NN), F(A(2))
      CALL HALVE(A, NN)
      PRINT *, A
      WRITE (6, '(F10.4)') TOT(A, 3)
      END
