program rand
  real x, b(10)
  double precision a(10, 4)
  integer s(8), c, r
  character(len=10) t
  call random_seed(put=s(1:8))
  call random_number(x)
  call random_number(a(1:10:2, 3))
  call random_number(harvest=b)
  call date_and_time(time=t)
  call system_clock(count_rate=r, count=c)
  print *, x, a(1,3), b(1), t, c, r
end program rand
subroutine clock(x, s, t, c, r)
  real x
  integer s(8), c, r, n
  character(len=10) t
  call random_number(x)
  call random_seed(get=s)
  call random_seed(size=n)
  call date_and_time(time=t)
  call system_clock(count_rate=r, count=c)
end subroutine clock
