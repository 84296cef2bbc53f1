! EOSHIFT and CSHIFT with keyword arguments in every order.
program scaleokw
  implicit none
  real :: v(8), w(8), a(3,4), b(3,4)
  integer :: i, j, s
  s = 2
  do i = 1, 8
    v(i) = real(i) * 1.5
  end do
  do j = 1, 4
    do i = 1, 3
      a(i,j) = real(10*i + j)
    end do
  end do
  w = eoshift(v, s, dim=1, boundary=-1.0)
  print '(8F7.2)', w
  w = eoshift(v, shift=-3, boundary=9.0, dim=1)
  print '(8F7.2)', w
  w = eoshift(array=v, shift=1)
  print '(8F7.2)', w
  w = eoshift(boundary=4.0, array=v, shift=-s)
  print '(8F7.2)', w
  w = cshift(shift=3, array=v)
  print '(8F7.2)', w
  b = eoshift(a, 1, dim=2, boundary=0.5)
  print '(4F7.2)', (b(i,:), i = 1, 3)
  b = eoshift(a, shift=-1, dim=1)
  print '(4F7.2)', (b(i,:), i = 1, 3)
  b = cshift(a, dim=2, shift=-1)
  print '(4F7.2)', (b(i,:), i = 1, 3)
end program scaleokw
