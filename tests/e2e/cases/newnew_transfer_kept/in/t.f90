! With the vectoriser off, Fortran 90 output keeps loops: TRANSFER becomes
! a call of the byte copier, written after the last unit, like any other
! array syntax of a unit.
subroutine bits(r, k, v, w)
  real :: r, v(4)
  integer :: k, w(4)
  k = transfer(r, k)
  w = transfer(v, w)
  print *, transfer(r, 0), v
end subroutine bits
subroutine masked(v, w)
  real :: v(4)
  integer :: w(4)
  where (v > 0.0) w = transfer(v, w)
end subroutine masked
subroutine passed(v)
  real :: v(4)
  call sub(transfer(v, (/ 0 /)))
end subroutine passed
subroutine twice(v)
  real :: v(4)
  v = 2.0 * v
end subroutine twice
