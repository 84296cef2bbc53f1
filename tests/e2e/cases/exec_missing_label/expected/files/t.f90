      PROGRAM P
      X = 1
      GOTO 99
      END
