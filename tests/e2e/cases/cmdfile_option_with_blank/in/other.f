      PROGRAM OTHER
      Y = 2.0
      END
