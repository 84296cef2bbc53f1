      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -y5
      IMPLICIT NONE
!-----------------------------------------------
      WRITE (6, 10) 12
      WRITE (6, '(1x,2hok)')
   10 FORMAT(1X,5HVALUE,I5,/,/1X,4HDONE)
      STOP 
      END PROGRAM P
