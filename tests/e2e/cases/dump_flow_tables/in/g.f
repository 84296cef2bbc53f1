      PROGRAM G
      INTEGER K
      K = 0
 10   K = K + 1
      IF (K .LT. 3) GO TO 10
      PRINT *, K
      END
