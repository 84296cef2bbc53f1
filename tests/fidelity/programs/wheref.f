C     WHERE and array assignments in a fixed-form program (an extension
C     of Fortran 77 compilers): a masked block with ELSEWHERE, a one-line
C     WHERE and whole-array assignments. Prints what each computes.
      PROGRAM WHEREF
      REAL A(6), B(6)
      INTEGER I, N(5)
      DO 10 I = 1, 6
         A(I) = REAL(I) - 3.5
   10 CONTINUE
      B = 0.0
      WHERE (A .GT. 0.0)
         B = A * 2.0
      ELSEWHERE
         B = -A
      END WHERE
      PRINT *, 'BLOCK', B
      N = 7
      WHERE (A(2:6) .LT. 0.0) N = 0
      PRINT *, 'LINE', N
      CALL HALVE(B, 6)
      PRINT *, 'HALVED', B
      END
      SUBROUTINE HALVE(X, M)
      INTEGER M
      REAL X(M)
      WHERE (X .GT. 1.0) X = X / 2.0
      END
