      PROGRAM P
CZD$ FROBNICATE
      X = 1
      END
