! An array assignment right before a loop nest: the scalariser's loop
! stands next to the nest the vectoriser then takes whole. Prints a sum.
program scalnest
  implicit none
  integer :: i, j
  real :: a(12, 5), b(12), s
  b = 1.0
  do j = 1, 5
    do i = 1, 12
      a(i, j) = 2.0
    end do
  end do
  s = 0.0
  do j = 1, 5
    do i = 1, 12
      s = s + a(i, j) * real(i)
    end do
  end do
  print '(a, f10.1)', 'sum', s
end program scalnest
