! Implied-DO bounds inside array constructors: expressions moved in front
! of the statement, constant expressions folded, a step, bounds on a
! variable of an enclosing DO and an implied DO in an output list.
program scalimpdo
  integer a(10), b(10), i, n, m
  do i = 1, 10
    a(i) = i * i
  end do
  n = 3
  b = 0
  b(1:n + 1) = (/ (a(i), i = 1, n + 1) /)
  print *, b
  b(1:6) = (/ (i, i = 1, 2 * 3) /)
  print *, b
  b(1:4) = (/ (a(i) * 2, i = n - 2, n + 1) /)
  print *, b
  m = 2
  b(1:5) = (/ (a(i), i = m * 5, m, -m) /)
  print *, b
  do m = 1, 3
    b(1:m + 1) = (/ (a(i) - m, i = m, 2 * m) /)
    print *, m, b
  end do
  print *, (/ (a(i), i = n, n + 3) /)
end program scalimpdo
