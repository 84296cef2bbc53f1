      PROGRAM P
!ZD$ FROBNICATE
      X = 1
      END
