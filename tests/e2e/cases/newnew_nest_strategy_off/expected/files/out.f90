      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -dC
      real :: v(30), w(30)
      integer :: i
      v = 3.0
      do i = 1, 30
         w(i) = v(i) + real(i)
      end do
      write (6, *) v(30), w(30)
      stop 
      end program t
