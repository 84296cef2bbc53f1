      PROGRAM P
      IMPLICIT REAL (H-A)
      X = 1.0
      END
