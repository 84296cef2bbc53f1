      subroutine s
use m
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      x = k
      return 
      end subroutine s
