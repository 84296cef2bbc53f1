! SHAPE, SIZE, UBOUND and LBOUND: whole arrays with declared bounds,
! sections, a constant and a variable DIM, an empty dimension, dummy
! arrays sized by an argument, results inside larger expressions.
program scalinquiry
  real b(0:9), c(2:4, -1:5), e(3:2)
  integer k, n, s(2), u(2), v(3)
  b = 1.0
  c = 2.0
  print *, size(b), ubound(b), lbound(b)
  print *, lbound(b, 1), ubound(b, 1)
  print *, size(c), size(c, 1), size(c, 2), shape(c)
  print *, ubound(c), lbound(c), lbound(c, 2), ubound(c, 2)
  print *, ubound(b(2:5)), lbound(b(2:5)), size(b(2:5))
  do k = 1, 2
    print *, k, size(c, k), ubound(c, k), lbound(c, k)
  end do
  n = 3
  print *, size(b(1:n)), shape(b(2:n)), size(c(2:n, :), 2)
  print *, size(e), ubound(e), lbound(e), shape(e)
  s = shape(c)
  u = ubound(c) - lbound(c) + 1
  v(1) = 0
  v(2:3) = 2 * size(c(:, 1:n)) + lbound(c(2:3, :))
  print *, s, u, v, sum(s) + size(c, 2)
  ! sections with a variable bound other than the first
  print *, size(b(2:n)), size(c(n:3, :), 2), lbound(c(:, 2:n))
  call sub(b, 4, 2)
  call sub(b, 0, 3)
  call sub(b, -2, 5)
end program scalinquiry

subroutine sub(a, m, l)
  integer m, l
  real a(m), w(l:l+2)
  w = 0.0
  print *, m, size(a), ubound(a), lbound(a), ubound(a, 1)
  print *, l, ubound(w), lbound(w), shape(w)
end subroutine sub
