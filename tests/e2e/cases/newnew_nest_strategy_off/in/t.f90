program t
  real :: v(30), w(30)
  integer :: i
  do i = 1, 30
    v(i) = 3.0
  end do
  do i = 1, 30
    w(i) = v(i) + real(i)
  end do
  print *, v(30), w(30)
end program t
