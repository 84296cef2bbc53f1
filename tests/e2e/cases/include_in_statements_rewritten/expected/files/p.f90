      PROGRAM P
      INTEGER K
      K = 1
      INCLUDE 'step.inc'
      PRINT *, K
      END
