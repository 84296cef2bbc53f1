program srk
  implicit none
  integer, parameter :: dp = selected_real_kind(12, 200)
  real(dp) :: x
  x = 1.0_dp / 3.0_dp
  print *, x
end program srk
