      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
      WRITE (6, *) 'T'
      STOP 
      END PROGRAM T
     &  X = 1
