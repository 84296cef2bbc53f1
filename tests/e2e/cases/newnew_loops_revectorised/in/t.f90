program t
  real :: v(30), w(30), c(30), q(12,5), s3(3), s
  integer :: i, j, n
  n = 30
  do i = 1, n
    v(i) = real(i) - 10.0
  end do
  w = v + 1.0
  w(2:30) = w(1:29)*2.0
  s3 = 0.5
  s3 = s3 + w(1:3)
  s = 0.0
  do i = 1, n
    s = s + w(i)
  end do
  do i = 1, n
    if (v(i) > 0.0) then
      c(i) = v(i)
    else
      c(i) = -v(i)
    end if
  end do
  do j = 1, 5
    do i = 1, 12
      q(i,j) = 1.5
    end do
  end do
  print *, s, w(30), s3, c(5), c(25), q(12,5)
end program t
