! Array constructors in array statements: stored straight into the left
! side, through a temporary inside a larger expression, with array-valued
! elements, implied DOs (nested, with a step) and repeated items; the
! implied-DO variable keeps the program's value.
program scalctor
  real v(5), w(5), a(2), s(6)
  integer iv(6), i, j, k
  i = 42
  v = (/ (i*i, i = 1, 5) /)
  print '(5f8.2)', v
  print *, i
  w = v + (/ 1.0, 2.0, 3.0, 4.0, 5.0 /)
  print '(5f8.2)', w
  a = (/ 7.0, 8.0 /)
  s = (/ a, (/ 1.0, 2.0 /), v(4:5) /)
  print '(6f8.2)', s
  iv = (/ ((10*i + j, i = 1, 2), j = 1, 3) /)
  print '(6i5)', iv
  iv = 2 * (/ (k, k = 11, 1, -2) /)
  print '(6i5)', iv
  v = (/ (real(k), k = 1, 5) /)
  print '(5f8.2)', v
  w = (/ (2.5, k = 1, 5) /) * v
  print '(5f8.2)', w
  v(1:3) = (/ w(5), w(4), w(3) /)
  print '(5f8.2)', v
  v = (/ (v(6-k), k = 1, 5) /)
  print '(5f8.2)', v
  s = (/ 0.5, (a(k) + 1.0, k = 1, 2), (-1.0, j = 1, 3) /)
  print '(6f8.2)', s
  print *, i
end program scalctor
