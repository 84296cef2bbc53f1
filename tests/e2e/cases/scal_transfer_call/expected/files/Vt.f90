      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: r, x
      integer :: a(10), k(10), i
      r = 1.5
      a = 7
      x = transfer(r,x)
      k = transfer(a,0,10) + 1
      write (6, *) x, k
      i = transfer(r,i) + transfer(x,0)
      write (6, *) i
      stop 
      end program t
