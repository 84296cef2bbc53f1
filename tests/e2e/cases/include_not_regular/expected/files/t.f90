      PROGRAM T
      INCLUDE '/dev/zero'
      INCLUDE 'pipe.inc'
      INCLUDE 'sub'
      X = 1
      END
