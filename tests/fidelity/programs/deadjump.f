C     GO TOs left in code that cannot be reached, one of them jumping to
C     the label right after it that another GO TO also reaches.
      PROGRAM DEADJ
      REAL X, Y
      INTEGER I
      DO 10 I = 1, 4
        X = REAL(I) * 10.0
        CALL WEB(X, Y)
        PRINT '(I3, 2F10.3)', I, X, Y
   10 CONTINUE
      END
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
