! RESHAPE whose SHAPE is an array constructor, constant or computed.
program scalrshpctor
  implicit none
  integer :: a(2,3), b(6), i, n
  real :: c(3,2), d(2,2,2)
  b = (/ (i*2, i = 1, 6) /)
  a = reshape(b, (/ 2, 3 /))
  print *, a
  n = 3
  c = reshape((/ (real(i), i = 1, 6) /), (/ n, 2 /))
  print *, c
  a = reshape(b(6:1:-1), shape=(/ 2, 3 /))
  print *, a
  d = reshape((/ (real(i)/2.0, i = 1, 8) /), (/ 2, n-1, 2 /))
  print *, d
  a = reshape(b(1:4), (/ 2, 3 /), pad=(/ 0 /))
  print *, a
end program scalrshpctor
