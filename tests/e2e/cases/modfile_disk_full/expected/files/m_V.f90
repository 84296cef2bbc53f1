      module m
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: k = 3
      real :: x
      end module m
