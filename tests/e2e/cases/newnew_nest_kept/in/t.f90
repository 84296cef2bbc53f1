program t
  real :: a(12,5)
  integer :: i, j
  a = 1.0
  do j = 1, 5
    do i = 1, 12
      a(i,j) = a(i,j)*2.0
    end do
  end do
  print *, a(3,4)
end program t
