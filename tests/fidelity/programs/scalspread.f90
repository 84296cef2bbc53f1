! SPREAD in array statements: along each dimension, from a scalar, from a
! section, inside a larger expression, with the left side as SOURCE and
! with DIM known only at run time.
program scalspread
  integer v(3), c(3, 2), e(2, 3), f(4), i
  real r(2, 2)
  integer q(2, 2)
  v = (/ 4, 5, 6 /)
  c = spread(v, 2, 2)
  print *, c
  e = spread(v, 1, 2)
  print *, e
  f = spread(7, 1, 4)
  print *, f
  e = 10 * spread(v(3:1:-1), 1, 2) + 1
  print *, e
  r = spread((/ 1.5, 2.5 /), 2, 2) + spread((/ 0.25, 0.5 /), 1, 2)
  print *, r
  do i = 1, 2
    c(:, i) = i
  end do
  c(:, 1:2) = spread(c(:, 2), 2, 2) + c
  print *, c
  do i = 1, 2
    q = spread(v(1:2), i, 2)
    print *, i, q
    q = 2 * spread(v(2:3), 3 - i, 2) - q
    print *, i, q
  end do
end program scalspread
