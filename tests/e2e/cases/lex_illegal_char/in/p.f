      PROGRAM P
      X = 1.0
      Y = X # 2.0
      END
