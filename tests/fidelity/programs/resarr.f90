! Functions whose result is an array: bounds from a dummy, from a
! constant, a CHARACTER array, each called in whole-array assignments,
! in expressions with other arrays, as actual arguments and in loops.
function twice(a, n) result(r)
  integer n
  real a(n)
  real r(n)
  integer i
  do i = 1, n
    r(i) = 2.0 * a(i)
  end do
end function twice

function iota() result(v)
  integer, parameter :: m = 5
  integer v(m)
  integer i
  do i = 1, m
    v(i) = i * i
  end do
end function iota

function tags(k) result(c)
  integer k
  character(len=4) c(3)
  c(1) = 'ab'
  c(2) = 'cdef'
  c(3) = 'g'
  if (k > 1) c(2) = 'zz'
end function tags

subroutine show(x, n)
  integer n
  real x(n)
  print '(a,10f8.2)', ' show', x
end subroutine show

program resarr
  interface
    function twice(a, n) result(r)
      integer n
      real a(n)
      real r(n)
    end function twice
    function iota() result(v)
      integer v(5)
    end function iota
    function tags(k) result(c)
      integer k
      character(len=4) c(3)
    end function tags
  end interface
  real x(4), y(4), z(4)
  integer iv(5), j, k
  character(len=4) s(3)
  do j = 1, 4
    x(j) = real(j) - 0.5
  end do
  y = twice(x, 4)
  print '(a,4f8.2)', ' whole', y
  z = twice(x, 4) + y * 0.5 - x
  print '(a,4f8.2)', ' expr', z
  call show(twice(y, 4), 4)
  iv = iota()
  print '(a,5i5)', ' iota', iv
  print '(a,5i5)', ' iota+1', iota() + 1
  s = tags(1)
  print '(a,3(1x,a))', ' tags', s
  s = tags(2)
  print '(a,3(1x,a))', ' tags2', s
  do k = 1, 3
    do j = 1, 4
      z(j) = z(j) + y(j) * real(k)
    end do
    y = twice(y, 4)
  end do
  print '(a,4f10.2)', ' loop', z
  print '(a,4f10.2)', ' loopy', y
  do j = 1, 4
    z(j) = sum(twice(x, 4)) + x(j)
  end do
  print '(a,4f10.2)', ' sum', z
end program resarr
