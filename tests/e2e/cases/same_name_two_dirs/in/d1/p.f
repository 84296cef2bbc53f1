      PROGRAM P1
      END
