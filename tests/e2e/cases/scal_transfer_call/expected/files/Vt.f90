      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: r, x
      integer :: a(10), k(10), i
      integer j1
      r = 1.5
      do j1 = 1, 10
         a(j1) = 7
      end do
      x = transfer(r,x)
      k = transfer(a,0,10) + 1
      write (6, *) x, k
      i = transfer(r,i) + transfer(x,0)
      write (6, *) i
      stop 
      end program t
