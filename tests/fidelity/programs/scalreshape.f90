! RESHAPE in array statements: written straight into the left side, into
! a temporary inside a larger expression, with PAD cycled, with ORDER and
! PAD, from a section and from a constructor, SHAPE held in an array.
program scalreshape
  real a(2,5), b(3,4), c(4,3), v(12), e(2,2,3)
  integer ish(2), i, j
  do i = 1, 2
    do j = 1, 5
      a(i,j) = real(10*i + j)
    end do
  end do
  b = reshape(a, (/ 3, 4 /), pad = (/ 0.0 /))
  print '(12f6.1)', b
  b = reshape(a(:,1:2), (/ 3, 4 /), (/ -1.0, -2.0, -3.0 /))
  print '(12f6.1)', b
  c = 2.0 * reshape(a(:,2:5), (/ 4, 3 /), pad = (/ 9.0 /)) + 1.0
  print '(12f6.1)', c
  c = reshape(a, (/ 4, 3 /), (/ 5.0 /), (/ 2, 1 /))
  print '(12f6.1)', c
  v = 0.0
  v(1:6) = (/ (real(i), i = 1, 6) /)
  e = reshape(v, (/ 2, 2, 3 /))
  print '(12f6.1)', e
  ish = (/ 3, 4 /)
  b = reshape(v, ish)
  print '(12f6.1)', b
  b = reshape((/ (real(i*i), i = 1, 12) /), (/ 3, 4 /))
  print '(12f6.1)', b
end program scalreshape
