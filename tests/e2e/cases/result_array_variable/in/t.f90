! Functions whose result is an array: the heading names the result
! variable, which is declared with its bounds, and so does each
! interface file; callers keep the reference as written.
function twice(a, n) result(r)
  integer n
  real a(n)
  real r(n)
  r = 2.0 * a
end function twice

function iota() result(v)
  integer, parameter :: m = 3
  integer :: v(m)
  integer i
  do i = 1, m
    v(i) = i * i
  end do
end function iota

function tags(k) result(c)
  integer k
  character(len=4) c(2)
  c(1) = 'ab'
  c(2) = 'cd'
  if (k > 1) c(2) = 'zz'
end function tags

function f3(x)
  real x
  real f3(3)
  f3 = x
end function f3

program t
  interface
    function twice(a, n) result(r)
      integer n
      real a(n)
      real r(n)
    end function twice
    function iota() result(v)
      integer v(3)
    end function iota
    function tags(k) result(c)
      integer k
      character(len=4) c(2)
    end function tags
    function f3(x)
      real x
      real f3(3)
    end function f3
  end interface
  real x(3), y(3)
  integer j
  do j = 1, 3
    x(j) = j
  end do
  y = twice(x, 3) + f3(0.5)
  print '(3f6.1)', y
  print '(3f6.1)', sum(twice(x, 3)) + x
  print '(3i4)', iota() + 1
  print '(2(1x,a))', tags(2)
end program t
