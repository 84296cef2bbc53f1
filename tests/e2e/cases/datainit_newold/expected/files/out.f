      program main
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      integer i
      do i = 1, 3
         call tick
      end do
      stop 
      end program main
      subroutine tick
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      integer, parameter :: m = 10
      integer n, k
      real a(3)
      real x
      real :: y = 2.0*3.0
      character*4 c
      data n/ 0/ 
      data a/ 3*1.0/ 
      data x/ -1.5/ 
      data c/ 'ab'/ 
      n = n + 1
      x = x*2.0
      y = y + 1.0
      a(n) = a(n) + m
      c(n:n) = '*'
      k = n
      write (6, *) n, x, y, a, c, k
      return 
      end subroutine tick
