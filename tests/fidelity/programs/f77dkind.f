C     Kind selectors in a Fortran 77 program: an IMPLICIT statement with
C     a kind, typed variables with kinds, and a unit with a COMMON block.
      PROGRAM F77DKD
      IMPLICIT REAL(KIND=8) (D)
      INTEGER N, I
      REAL(KIND=8) TOTAL
      COMMON /ACC/ TOTAL
      N = 6
      TOTAL = 0.0D0
      DO 10 I = 1, N
         DSTEP = 1.0D0 / (3.0D0 * I)
         TOTAL = TOTAL + DSTEP
   10 CONTINUE
      PRINT '(A, F20.16)', ' total ', TOTAL
      CALL HALVE(DSTEP)
      PRINT '(A, F20.16)', ' step  ', DSTEP
      END
      SUBROUTINE HALVE(DX)
      IMPLICIT REAL(KIND=8) (D)
      DX = DX / 2.0D0
      PRINT '(A, F20.16)', ' half  ', DX
      END
