! Sections of a matrix assigned in array syntax.
program scalsect
  real a(4,3), b(4,3)
  integer i
  b = 2.0
  a(2:4,:) = b(1:3,:) * 3.0 + 1.0
  a(1,:) = 0.0
  print *, a
  do i = 1, 3
    b(:,i) = real(i)
  end do
  print '(12f6.1)', b
end program scalsect
