      PROGRAM P
      INTEGER K
      CALL FACT(5, K)
      PRINT *, K
      END
C     The warning for RECURSIVE stands on the heading's line.
      RECURSIVE SUBROUTINE FACT(N, K)
      INTEGER N, K
      IF (N .LE. 1) THEN
         K = 1
      ELSE
         CALL FACT(N - 1, K)
         K = N * K
      END IF
      END
