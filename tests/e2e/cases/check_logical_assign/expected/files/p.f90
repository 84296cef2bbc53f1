      PROGRAM P
      LOGICAL L
      INTEGER I
      L = 1
      I = .TRUE.
      L = I .GT. 0
      END
