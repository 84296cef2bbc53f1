      SUBROUTINE S(A, B, C, D)
      IF (A < B .AND. C > D) PRINT *, A
      END
