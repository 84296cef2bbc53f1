! TRANSFER in both directions: REAL to INTEGER and back, CHARACTER to
! INTEGER and back, scalars, arrays and sections, inside expressions.
program scaltransfer
  implicit none
  integer :: iv(4), j(2), k, n
  real :: r(4), x, y(4)
  character(len=4) :: c, s(2)
  r = (/ 1.0, 2.0, -3.5, 0.25 /)
  iv = transfer(r, 0, 4)
  print *, iv
  y = 0.0
  y = transfer(iv, 1.0, 4)
  print *, y
  x = transfer(iv(3), x)
  print *, x
  k = transfer('ABCD', k)
  c = transfer(k, c)
  print *, k, ' ', c
  j = transfer(r(1:2), j)
  print *, j
  j = transfer(r(2:4:2), j) + 1
  print *, j
  s = transfer(iv(1:2), s)
  n = transfer(s(2), n)
  print *, n == iv(2)
  print *, transfer(iv(4), 1.0) * 2.0
end program scaltransfer
