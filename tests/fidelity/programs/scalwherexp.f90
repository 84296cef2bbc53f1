! WHERE bodies whose right sides need a transformational call: shifts,
! TRANSFER and a reduction along one dimension, with a mask that the body
! changes; a vector subscript in an output list; a DO loop whose end is a
! reduction.
program scalwherexp
  implicit none
  integer :: iv(4), jv(4), k(3), i, cnt
  real :: r(4), a(5), b(5), m(3,4), s(4)
  real :: x
  r = (/ 1.0, -2.0, 3.0, -4.0 /)
  jv = 0
  where (r > 0.0)
    jv = transfer(r, 0, 4)
  end where
  print *, jv
  iv = (/ 1, 2, 3, 4 /)
  where (r < 0.0)
    jv = cshift(iv, 1)
  elsewhere
    jv = eoshift(iv, -1, boundary=9)
  end where
  print *, jv
  a = (/ 1.0, -1.0, 2.0, -2.0, 3.0 /)
  b = 0.0
  where (a > 0.0)
    a = -a
    b = cshift(a, 1) + 10.0
  end where
  print *, a
  print *, b
  do i = 1, 4
    m(:, i) = real(i) * (/ 1.0, 2.0, 3.0 /)
  end do
  s = 0.0
  where (r > 0.0)
    s = sum(m, dim=1)
  end where
  print *, s
  k = (/ 4, 1, 3 /)
  print *, iv(k)
  print *, (iv(k(i)) + 1, i = 1, 2), a(k)
  cnt = 0
  do x = 0.0, sum(r(1:3:2)), 0.5
    cnt = cnt + 1
  end do
  print *, cnt
end program scalwherexp
