      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: a(12,5)
      integer :: i, j
      a = 1.0
      a = a*2.0
      write (6, *) a(3,4)
      stop 
      end program t
