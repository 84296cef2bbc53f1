! MATMUL, DOT_PRODUCT, MAXLOC and MINLOC in array statements: products
! written straight into the left side or through a temporary, matrix times
! vector and vector times matrix, a summation of one term, promoted operand
! types, COMPLEX and LOGICAL dot products, locations with ties and masks.
program scalmatmul
  real a(3,4), b(4,2), c(3,2), e(3,3), v(4), u(3), w(4), r1(3,1), r2(1,3)
  integer ia(3,4), i, j, k(1), l(2)
  complex x(3), y(3), z
  logical p(3), q(3), t
  real s
  do i = 1, 3
    do j = 1, 4
      a(i,j) = real(i + 2*j) - 0.5*real(i*j)
      ia(i,j) = i - j
    end do
  end do
  do j = 1, 4
    v(j) = real(j) * 0.25
    b(j,1) = real(j)
    b(j,2) = real(5 - j)
  end do
  c = matmul(a, b)
  print '(6f9.3)', c
  u = matmul(a, v)
  print '(3f9.3)', u
  w = matmul(u, a)
  print '(4f9.3)', w
  c = 2.0 * matmul(a, b) + 1.0
  print '(6f9.3)', c
  c = matmul(ia, b)
  print '(6f9.3)', c
  r1 = 1.0
  r2 = 2.0
  e = matmul(r1, r2)
  print '(9f9.3)', e
  s = dot_product(v, w)
  print '(f12.4)', s
  x = (/ (1.0, 2.0), (3.0, -1.0), (0.5, 0.5) /)
  y = (/ (2.0, 1.0), (1.0, 1.0), (-1.0, 0.0) /)
  z = dot_product(x, y)
  print '(2f9.3)', z
  p = (/ .true., .false., .true. /)
  q = (/ .false., .false., .true. /)
  t = dot_product(p, q)
  print *, t
  u = (/ 3.0, 1.0, 1.0 /)
  k = minloc(u)
  print *, k
  k = maxloc(u + 1.0)
  print *, k
  k = maxloc(v, mask = v < 0.6)
  print *, k
  l = minloc(a)
  print *, l
  l = maxloc(ia, ia < 0)
  print *, l
  i = sum(maxloc(v)) + 1
  print *, i
end program scalmatmul
