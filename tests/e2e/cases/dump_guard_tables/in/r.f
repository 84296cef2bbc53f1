      PROGRAM R
      INTEGER K, J
      K = 0
      DO 20 J = 1, 3
        IF (J - 2) 10, 20, 10
 10     K = K + J
 20   CONTINUE
      PRINT *, K
      END
