C     PUBLIC AND PRIVATE STATEMENTS NAMING ENTITIES A MODULE HAS TYPED.
      MODULE FOO
         IMPLICIT NONE
         REAL A, B
         INTEGER I, J
         PUBLIC A, B
         PRIVATE I
      CONTAINS
         SUBROUTINE SETUP(N)
         INTEGER N
         I = N
         J = 2 * N
         A = 0.5 * I
         B = A + J
         END SUBROUTINE SETUP
      END MODULE FOO

      PROGRAM MODACC
      USE FOO
      IMPLICIT NONE
      CALL SETUP(3)
      PRINT *, A, B, J
      END
