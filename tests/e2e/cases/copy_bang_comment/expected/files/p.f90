      PROGRAM P
      X = 1 +                                                           &
   ! between the lines
     &    2
      END
