      PROGRAM P
      X = 1 +                                                           &
    5&    2
      END
