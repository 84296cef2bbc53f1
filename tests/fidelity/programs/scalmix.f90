! Array assignments of several shapes: statements that share a nest,
! strides, a reversed section, rank 3, elemental functions and a dummy
! array whose extent variable changes after entry.
program scalmix
  real x(6), y(6), z(6), w(2,3,2)
  integer k(6), n
  do n = 1, 6
    x(n) = real(n)
  end do
  y = x * 2.0
  z = y - x
  k = 3
  k(1:6:2) = 1
  print '(6f7.2)', x, y, z
  print '(6i3)', k
  y(6:1:-1) = x
  print '(6f7.2)', y
  z = sqrt(x) + abs(-y)
  print '(6f7.3)', z
  w = 1.0
  w(:,2,:) = 2.5
  w(2,:,2) = z(4:6) + 10.0
  print '(12f6.1)', w
  x = x + 1.0
  print '(6f7.2)', x
  n = 4
  call half(x, n)
  print '(6f7.2)', x
  print *, n
end program scalmix

subroutine half(v, n)
  integer n
  real v(n)
  n = 2
  v = v / 2.0
  v(1:n) = 0.0
end subroutine half
