      PROGRAM P
      INTEGER K
      K = 1
      PAUSE
      IF (K .GT. 0) PAUSE 12345
      PAUSE 'WAIT'
      END
