program t
  real r, x
  integer a(10), k(10), i
  r = 1.5
  a = 7
  x = transfer(r, x)
  k = transfer(a, 0, 10) + 1
  print *, x, k
  i = transfer(r, i) + transfer(x, 0)
  print *, i
end program t
