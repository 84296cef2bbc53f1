! Array assignments that must stay although they look dead inside their
! loops: the values are read later, on a later pass of an outer loop, or
! they outlive the routine.
program scaldeadkeep
  implicit none
  real :: c(5), r(5), a(5), t(5), b(5)
  integer :: i, k
  do i = 1, 5
    c(i) = 0.5 * i
    b(i) = real(i)
  end do
  call keep(c, r)
  print '(5f8.2)', r
  t = 0.0
  do k = 1, 3
    a = t + b
    t = b * real(k)
  end do
  print '(5f8.2)', a
  do k = 1, 3
    call saved(b, a)
  end do
  print '(5f8.2)', a
  call shared(b)
  call show()
end program scaldeadkeep

subroutine keep(x, r)
  implicit none
  real, intent(in) :: x(5)
  real, intent(out) :: r(5)
  real :: v(5)
  v = x * 2.0
  r = v
  v = r + 1.0
  r = r + v(1)
end subroutine keep

subroutine saved(x, y)
  implicit none
  real, intent(in) :: x(5)
  real, intent(out) :: y(5)
  real, save :: h(5) = 0.0
  y = h + x
  h = y * 2.0
end subroutine saved

subroutine shared(x)
  implicit none
  real, intent(in) :: x(5)
  real :: g(5)
  common /blk/ g
  g = x * 4.0
end subroutine shared

subroutine show()
  implicit none
  real :: g(5)
  common /blk/ g
  print '(5f8.2)', g
end subroutine show
