program s
  real :: a(4), b(4)
  a = 1.0
  b = a + 2.0
  print *, b
end program s
