      PROGRAM P2
      END
