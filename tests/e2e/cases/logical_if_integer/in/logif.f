      PROGRAM LOGIF
      INTEGER I
      I = 1
      IF (I) THEN
         PRINT *, I
      END IF
      END
