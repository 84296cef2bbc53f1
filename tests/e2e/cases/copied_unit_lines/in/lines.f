# 1 "lines.F"
# 1 "<built-in>"
      PROGRAM LINES
      INTEGER I, J
# 4 "lines.F"
0     I = 3
      J = I +
# 7 "lines.F"
     &    4
# 1 "inc.h" 1
      PRINT *, I * J
# 9 "lines.F" 2
      END
