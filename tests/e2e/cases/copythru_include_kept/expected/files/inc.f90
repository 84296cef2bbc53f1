      PROGRAM INC
      INCLUDE 'blk.inc'
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xo
      INTEGER I
      X = 0.0
      DO I = 1, 3
         X = X + I
      END DO
      WRITE (6, *) X
      STOP 
      END
