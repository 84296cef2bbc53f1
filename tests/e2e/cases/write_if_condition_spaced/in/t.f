      SUBROUTINE S(A, B, C, D)
      IF (A .LT. B .AND. C .GT. D) PRINT *, A
      END
