! Module procedures and an internal function whose results are arrays,
! used in assignments, expressions, actual arguments and loops.
module vecops
  implicit none
  integer, parameter :: nv = 4
contains
  function scaled(a, n, f) result(r)
    integer, intent(in) :: n
    real, intent(in) :: a(n), f
    real :: r(n)
    r = a * f
  end function scaled
  function unitv() result(u)
    real :: u(nv)
    u = 1.0
    u(nv) = 2.0
  end function unitv
  function labels(n) result(c)
    integer, intent(in) :: n
    character(len=3) :: c(n)
    integer :: i
    do i = 1, n
      c(i) = achar(iachar('a') + i - 1) // 'x'
    end do
  end function labels
  real function total(a, n)
    integer, intent(in) :: n
    real, intent(in) :: a(n)
    total = sum(a)
  end function total
end module vecops

program modresfn
  use vecops
  implicit none
  real :: x(nv), y(nv)
  integer :: i
  character(len=3) :: c(3)
  do i = 1, nv
    x(i) = real(i) * 0.25
  end do
  y = scaled(x, nv, 3.0)
  print '(a,4f8.3)', ' scaled', y
  y = scaled(x, nv, 2.0) - unitv() + x
  print '(a,4f8.3)', ' expr', y
  print '(a,f8.3)', ' total', total(scaled(y, nv, 0.5), nv)
  c = labels(3)
  print '(a,3(1x,a))', ' labels', c
  do i = 1, 3
    y = y + evens(i)
  end do
  print '(a,4f8.3)', ' evens', y
  do i = 1, nv
    x(i) = x(i) + y(i)
  end do
  print '(a,4f8.3)', ' loop', x
contains
  function evens(k) result(e)
    integer, intent(in) :: k
    real :: e(nv)
    integer :: j
    do j = 1, nv
      e(j) = real(2 * j * k)
    end do
  end function evens
end program modresfn
