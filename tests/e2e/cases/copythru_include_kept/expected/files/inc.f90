      PROGRAM INC
      INCLUDE 'blk.inc'
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xo
      INTEGER I
      X = 0.0
      X = X + 1
      X = X + 2
      X = X + 3
      WRITE (6, *) X
      STOP 
      END
