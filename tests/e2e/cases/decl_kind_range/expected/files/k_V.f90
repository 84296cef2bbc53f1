      program k
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: k
      k = 1
      stop 
      end program k
