program cm
  real a(4200), b(4200)
  integer s(8), c, r
  common /big/ a, b
  a = 1.0
  b = 2.0
  call system_clock(count_rate=r, count=c)
  print *, a(4200) + b(1)
end program cm
