! Local arrays whose values nothing reads after the loops that set them:
! an unread one goes, one read back only at the element just set becomes
! a scalar.
program scaldead
  implicit none
  real :: a(5), b(5), t(5), w(5), c(6,3), q(6,3)
  integer :: i, j
  do i = 1, 5
    b(i) = real(i)
  end do
  call work(b, a)
  print '(5f8.2)', a
  t = b * 2.0
  a = t + 1.0
  w = a * 3.0
  print '(5f8.2)', a
  do j = 1, 3
    do i = 1, 6
      c(i,j) = real(i + 10 * j)
    end do
  end do
  q = c - 1.0
  c = q * q + q
  print '(6f9.1)', c
end program scaldead

subroutine work(x, y)
  implicit none
  real, intent(in) :: x(5)
  real, intent(out) :: y(5)
  real :: s(5), u(5)
  s = x + 1.0
  y = s * s
  u = y - 1.0
end subroutine work
