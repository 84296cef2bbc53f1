      SUBROUTINE AREA(W, H, A)
      REAL W, H, A
      A = W * H
      END
      PROGRAM MAIN
      REAL S
      CALL AREA(2.0, 3.0, S)
      PRINT *, S
      END
