program t
  real b(0:9), c(2:4, -1:5)
  integer k, n
  b = 1.0
  c = 2.0
  n = 4
  print *, size(b), ubound(b), lbound(b)
  print *, lbound(b, 1), size(b(1:n)), lbound(b(2:5), 1)
  do k = 1, 2
    print *, size(c, k), ubound(c, k), ubound(c(:, 1:n))
  end do
  print *, merge(b(1:3), -b(1:3), b(1:3) > 0.0), spread(k, 1, 2)
end program t
