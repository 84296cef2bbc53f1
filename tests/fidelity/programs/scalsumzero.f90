! Sums whose loops may run no time: a sum alone in its loop comes back as
! one statement without a zero-trip guard, a sum beside another statement
! keeps its guard and its zero, a zero read when the loop is skipped stays,
! a sum whose index is read after the loop keeps guard and zero, and a sum
! in a loop built from DO WHILE starts from 0 on every pass.
program scalsumzero
  real :: v(6), w(6), s, d, t
  integer :: n, k, i, c
  logical :: skip
  v = (/ 1.5, -2.0, 3.0, 4.25, -0.5, 2.0 /)
  w = 2.0
  do k = -1, 6, 3
    n = k
    s = sum(v(1:n))
    d = dot_product(v(1:n), w(1:n))
    t = 7.0 + sum(v(2:n))
    print '(i4,3f10.3)', n, s, d, t
  end do
  do k = 0, 4, 4
    n = k
    s = 0.0
    c = 0
    do i = 1, n
      s = s + v(i)
      w(i) = v(i) * 3.0
    end do
    print '(i4,f10.3,6f8.2)', n, s, w
  end do
  skip = n > 2
  s = 0.0
  if (.not. skip) then
    do i = 1, 6
      s = s + v(i)
    end do
  end if
  print '(f10.3)', s
  do k = -1, 3, 4
    n = k
    s = 0.0
    do i = 1, n
      s = s + v(i)
    end do
    print '(2i4,f10.3)', n, i, s
  end do
  c = 0
  do while (sum(v(1:2)) < 10.0)
    v(1:2) = v(1:2) + 1.0
    c = c + 1
  end do
  print '(i4,2f8.2)', c, v(1:2)
end program scalsumzero
