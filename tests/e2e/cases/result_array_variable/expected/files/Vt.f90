! Functions whose result is an array: the heading names the result
! variable, which is declared with its bounds, and so does each
! interface file; callers keep the reference as written.
      function twice (a, n) result(r)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: n
      real :: a(n)
      real :: r(n)
      r = 2.0*a
      return 
      end function twice
 
      function iota () result(v)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: m = 3
      integer :: v(m)
      integer :: i
      do i = 1, m
         v(i) = i*i
      end do
      return 
      end function iota
 
      function tags (k) result(c)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: k
      character*4 :: c(2)
      c(1) = 'ab'
      c(2) = 'cd'
      if (k .gt. 1) c(2) = 'zz'
      return 
      end function tags
 
      function f3 (x)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: x
      real :: f3(3)
      f3 = x
      return 
      end function f3
 
      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      interface
      function twice (a, n) result(r)
      integer :: n
      real :: a(n)
      real :: r(n)
      end function twice
      function iota () result(v)
      integer :: v(3)
      end function iota
      function tags (k) result(c)
      integer :: k
      character*4 :: c(2)
      end function tags
      function f3 (x)
      real :: x
      real :: f3(3)
      end function f3
      end interface 
      real :: x(3), y(3)
      integer :: j
      x(1) = 1
      x(2) = 2
      x(3) = 3
      y = twice(x,3) + f3(0.5)
      write (6, '(3F6.1)') y
      write (6, '(3F6.1)') sum(twice(x,3)) + x
      write (6, '(3I4)') iota() + 1
      write (6, '(2(1X,A))') tags(2)
      stop 
      end program t
