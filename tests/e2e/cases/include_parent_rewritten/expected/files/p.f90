      PROGRAM P
      INCLUDE 'x.inc90'
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -ym
!-----------------------------------------------
      WRITE (6, *) NN
      STOP 
      END PROGRAM P
