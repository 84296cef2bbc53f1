C     a main program without a PROGRAM statement
      X = 1.0
      PRINT *, X
      END
