! WHERE statements and constructs turned into loops: a one-line WHERE, a
! construct whose second assignment reads what the first wrote, a mask
! array assigned inside its own construct, ELSEWHERE with and without a
! body, a mask and a target that overlap, two dimensions,
! and an assignment that follows a WHERE on the same shape. Prints what
! each computes.
program scalwhere
  implicit none
  integer :: i, j
  real :: a(8), b(8), c(8), m(3, 4)
  logical :: flag

  do i = 1, 8
    a(i) = real(i) - 4.5
  end do
  b = 0.0
  where (a > 0.0) b = a * 2.0
  print '(a, 8f7.2)', 'one line', b

  where (a < 1.0)
    a = a + 3.0
    c = a * 2.0
  elsewhere
    c = -1.0
  end where
  print '(a, 8f7.2)', 'reads first', a
  print '(a, 8f7.2)', 'and then', c

  where (a > 0.0)
    a = -a
    b = a
  end where
  print '(a, 8f7.2)', 'mask assigned', a
  print '(a, 8f7.2)', 'then read', b

  where (b < -2.0)
    b = 1.0
  elsewhere
  end where
  print '(a, 8f7.2)', 'empty else', b

  flag = .true.
  if (flag) c = 5.0
  where (b > 0.5) c = 6.0
  print '(a, 8f7.2)', 'after an IF', c

  where (a(2:8) > -3.0) a(1:7) = a(2:8) + 100.0
  print '(a, 8f7.2)', 'overlap', a

  do i = 1, 3
    do j = 1, 4
      m(i, j) = real(i * j) - 5.0
    end do
  end do
  where (m >= 0.0)
    m = m + 100.0
  elsewhere
    m = 0.0
  end where
  print '(a, 12f7.1)', 'two dims', m

  where (c > 5.5) c = 0.0
  b = c + 1.0
  print '(a, 8f7.2)', 'joins', b
end program scalwhere
