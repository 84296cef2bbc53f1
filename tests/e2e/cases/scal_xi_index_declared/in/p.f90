program p
  implicit none
  real a(4,3), b(4,3)
  b = 2.0
  a(2:4,:) = b(1:3,:) * 3.0 + 1.0
  a(1,:) = 0.0
  print *, a
end program p
