      PROGRAM A
      END
