! A literal's kind named by a named constant, in free form.
program kindlit90
  implicit none
  integer, parameter :: k = selected_real_kind(10)
  real(k) :: x
  real(kind=k) :: y
  x = 1.1_k
  y = x / 3.0_k
  print '(2F22.17)', x, y
  print *, kind(x), kind(y)
end program kindlit90
