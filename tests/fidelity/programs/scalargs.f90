! Array sections and expressions passed to user routines.
program scalargs
  real :: a(6), b(2,3), r(4)
  integer :: j(2), k, i
  character(len=3) :: c(4)
  a = (/ (real(i), i = 1, 6) /)
  b = 1.5
  r = 2.0
  k = 2
  c = 'abc'
  call foo(a(1:6:2), 3)
  call foo(a(k:k+2), 3)
  call foo(b(1,:), 3)
  call foo(b(:,2), 2)
  call foo(a(1:3) + 1.0, 3)
  call bar(c(1:4:3))
  j = transfer(r(1:2), j)
  print *, a, b, j, c
end program scalargs
subroutine foo(x, n)
  integer n
  real x(n)
  print *, x
  x = x * 2.0
end subroutine
subroutine bar(c)
  character(len=3) c(2)
  c(2) = 'xyz'
end subroutine
