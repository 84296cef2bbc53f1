      PROGRAM MAIN
      INTEGER N
      CHARACTER*4 C
      N = 4
      CALL SETD(C, N)
      PRINT *, C
      END
      SUBROUTINE SETD(C, N)
      INTEGER N
      CHARACTER*(N) C
      C = 'ABCD'
      END
