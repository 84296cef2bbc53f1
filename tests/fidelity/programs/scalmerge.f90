! MERGE in array statements: into the left side, inside a larger
! expression, with the left side among its arguments, a scalar result,
! sections and a scalar operand.
program scalmerge
  integer v(6), w(6), c(2, 3), d(2, 3), i, j, k
  real x(4), y(4)
  v = (/ 1, 5, 2, 7, 3, 9 /)
  w = merge(v, -v, v > 2)
  print *, w
  w = 10 + merge(v, 0, mod(v, 2) == 1) * 2
  print *, w
  w = merge(w(6:1:-1), w, w > 12)
  print *, w
  do i = 1, 2
    do j = 1, 3
      c(i, j) = i * 10 + j
    end do
  end do
  d = merge(c, 2 * c(:, 3:1:-1), c > 12)
  print *, d
  k = merge(3, 4, v(2) > v(1)) + merge(v(1), v(3), .false.)
  print *, k
  x = (/ 1.5, -2.0, 3.25, -4.0 /)
  y = merge(x, 0.0, x > 0.0) + merge(1.0, 2.0, x < -3.0)
  print *, y
  v(2:6) = merge(v(1:5), v(2:6), v(1:5) > v(2:6))
  print *, v
end program scalmerge
