      PROGRAM P
      X = 1
      CONTAINS
      Y = 2
      Z = 3
      END
      SUBROUTINE NEXT
      W = 1
      END
