! Reductions along a dimension, with and without masks, and a DO loop
! whose bounds are reductions.
program scalsumdim
  implicit none
  real :: a(3,4), s2(3), s1(4), x
  integer :: i, j, n, m(2,3)
  real :: r(4)
  do j = 1, 4
    do i = 1, 3
      a(i,j) = real(i + 10*j)
    end do
  end do
  m = reshape((/ 1, 2, 3, 4, 5, 6 /), (/ 2, 3 /))
  s2 = sum(a, dim=2)
  s1 = sum(a, dim=1)
  print *, s2
  print *, s1
  print *, maxval(a, dim=2), product(a(1:2,1:2), dim=1)
  print *, sum(a, 2, a > 20.0)
  print *, minval(a, dim=1, mask=a > 25.0)
  print *, sum(m, dim=1), maxval(m, 2), count(m > 2, dim=1)
  print *, any(m > 5, dim=1), all(m > 1, dim=2)
  r = (/ 0.5, 1.0, 0.25, 0.75 /)
  n = 0
  do x = 0.0, sum(r), 0.5
    n = n + 1
  end do
  print *, n
  n = 0
  do i = minval(m), sum(m(1,:)), 2
    n = n + i
  end do
  print *, n
end program scalsumdim
