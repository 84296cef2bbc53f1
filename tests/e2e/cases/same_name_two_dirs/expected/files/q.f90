      PROGRAM Q
      END
