program main
  integer :: i
  do i = 1, 3
     call tick
  end do
end program main
subroutine tick
  integer, parameter :: m = 10
  integer :: n = 0, k
  real :: a(3) = 1.0
  real :: x = -1.5
  real :: y = 2.0 * 3.0
  character(len=4) :: c = 'ab'
  n = n + 1
  x = x * 2.0
  y = y + 1.0
  a(n) = a(n) + m
  c(n:n) = '*'
  k = n
  print *, n, x, y, a, c, k
end subroutine tick
