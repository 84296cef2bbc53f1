! Whole arrays inside intrinsic calls in any DO parameter, not only the last.
program scaldopar
  integer :: i, k, iv(4), m(2,3)
  real :: r(3), s
  data iv / 3, 1, 4, 2 /
  data m / 1, 2, 3, 4, 5, 6 /
  data r / 0.5, 1.0, 1.5 /
  do i = minval(iv), maxval(iv)
    print *, 'a', i
  end do
  do i = minval(iv), sum(iv), maxval(iv)
    print *, 'b', i
  end do
  do k = minval(m), maxval(m), count(iv > 1)
    print *, 'c', k
  end do
  s = 0.0
  do i = 1, int(sum(r)), 1
    s = s + r(i)
  end do
  print *, 'd', s, i
end program scaldopar
