! An array subscripted by a section of itself on the left: the section is
! copied into a temporary before the assignment's loop.
program scalself
  integer k(6), i
  real v(5)
  do i = 1, 6
    k(i) = 7 - i
  end do
  k(k(4:6)) = 0
  print '(6i3)', k
  v = 1.0
  v(k(5:6) + 2) = real(k(1:2)) + 4.0
  print '(5f6.1)', v
end program scalself
