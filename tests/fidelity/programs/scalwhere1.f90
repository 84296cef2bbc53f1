! WHERE of rank 1 in a unit of rank 1 only, turned into loops and IF
! blocks: a one-line WHERE, a construct whose second assignment reads what
! the first wrote, a mask array assigned in its own construct, an empty
! ELSEWHERE, masks and targets that overlap forwards and backwards, a mask
! over a section of variable length.
program scalwhere1
  implicit none
  integer :: i, n
  real :: a(8), b(8), c(8), d(10), e(10)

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
  print '(a, 8f7.2)', 'mask assigned', a, b

  where (b < -2.0)
    b = 1.0
  elsewhere
  end where
  print '(a, 8f7.2)', 'empty else', b

  where (a(2:8) > -3.0) a(1:7) = a(2:8) + 100.0
  print '(a, 8f7.2)', 'overlap back', a

  n = 10
  do i = 1, n
    d(i) = real(mod(i * 7, 5)) - 2.0
  end do
  e = d
  where (d(1:9) > 0.0) d(2:10) = d(1:9) + 1.0
  print '(a, 10f7.2)', 'overlap on', d
  where (e(2:10) >= 0.0)
    e(1:9) = e(2:10) * 2.0
  elsewhere
    e(1:9) = 0.0
  end where
  print '(a, 10f7.2)', 'shifted', e
  where (d(1:n) /= 0.0) d(1:n) = 1.0 / d(1:n)
  print '(a, 10f7.3)', 'length n', d
end program scalwhere1
