      SUBROUTINE WEB(X, Y)
      REAL X, Y
   40 Y = 1.0
      GO TO 200
      IF (X .GT. 31.0) GO TO 130
      GO TO 40
  130 X = X + 13.0
      GO TO 200
      IF (X .GT. 17.0) GO TO 200
  200 X = X + 20.0
      END
