! A section of no elements assigns nothing.
program scalzero
  real a(5)
  integer n
  n = 0
  a = 2.0
  a(1:n) = 1.0
  a(n+2:n) = 7.0
  a(3:3) = 5.0
  print '(5f6.1)', a
end program scalzero
