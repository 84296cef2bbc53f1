      PROGRAM B
      END
