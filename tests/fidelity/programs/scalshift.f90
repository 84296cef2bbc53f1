! CSHIFT and EOSHIFT in array statements: without DIM, constant shifts of
! either sign, beyond the extent and of zero, shifts and DIM known only at
! run time, constant shifts of sections whose extent is known only at run
! time, array SHIFT and BOUNDARY on a rank-2 array, empty sections,
! inside larger expressions and with the left side among the arguments.
program scalshift
  integer v(5), w(5), a(3, 4), b(3, 4), sh(4), bd(3), k, d, n, i
  real x(4), y(4)
  logical l(4), q(4)
  v = (/ 1, 5, 2, 7, 3 /)
  w = eoshift(v, 1)
  print *, w
  w = eoshift(v, -2, boundary = 9)
  print *, w
  w = cshift(v, 2)
  print *, w
  w = cshift(v, -1)
  print *, w
  w = cshift(v, 12)
  print *, w
  w = cshift(v, -7)
  print *, w
  w = cshift(v, 0)
  print *, w
  w = eoshift(v, 7)
  print *, w
  w = eoshift(v, -6, 4)
  print *, w
  do k = -6, 6, 3
    w = cshift(v, k)
    print *, k, w
    w = eoshift(v, k + 1)
    print *, k, w
    w = eoshift(v, 2 * k, boundary = -1, dim = 1)
    print *, k, w
  end do
  do i = 1, 4
    a(:, i) = (/ 10 * i + 1, 10 * i + 2, 10 * i + 3 /)
  end do
  b = cshift(a, 1, 2)
  print *, b
  b = eoshift(a, -1, 0, 1)
  print *, b
  sh = (/ 1, -1, 2, 0 /)
  b = eoshift(a, sh, 0, 1)
  print *, b
  b = cshift(a, sh, 1)
  print *, b
  bd = (/ 7, 8, 9 /)
  b = eoshift(a, 1, bd, 2)
  print *, b
  do d = 1, 2
    b = cshift(a, -1, d) + 1
    print *, d, b
    b = eoshift(a, d, 99, d)
    print *, d, b
  end do
  do n = 0, 5, 5
    w = 0
    w(1:n) = eoshift(v(1:n), 2)
    print *, n, w
    w(1:n) = eoshift(v(1:n), -1, 9)
    print *, n, w
  end do
  w = 0
  n = 0
  w(2:1 + n) = cshift(v(1:n), 3)
  w(1:3) = eoshift(v(5:1:-2), 1) * 2 + cshift(v(1:3), -1)
  print *, w
  v = cshift(v, 1)
  print *, v
  v(2:5) = eoshift(v(1:4), -1, v(5))
  print *, v
  x = (/ 1.5, -2.5, 3.5, -4.5 /)
  y = eoshift(x, 1) + cshift(x, -1)
  print *, y
  l = x > 0.0
  q = eoshift(l, -1)
  print *, q
end program scalshift
