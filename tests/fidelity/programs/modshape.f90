! A module of a derived type and the procedures that work on it, used
! by a program whose own internal procedure reports the results: with
! two runs the program is translated against the module symbol file.
module shapes
  implicit none
  type point
    real :: x, y
  end type point
  type segment
    type(point) :: a, b
    integer :: tag
  end type segment
  integer, parameter :: npt = 4
  real, parameter :: scale = 2.5
contains
  function dist(p, q) result(d)
    type(point), intent(in) :: p, q
    real :: d
    d = sqrt((p%x - q%x)**2 + (p%y - q%y)**2)
  end function dist
  subroutine shift(p, dx, dy)
    type(point), intent(inout) :: p
    real, intent(in) :: dx, dy
    p%x = p%x + dx
    p%y = p%y + dy
  end subroutine shift
  real function seglen(s)
    type(segment), intent(in) :: s
    seglen = dist(s%a, s%b) * scale
  end function seglen
  subroutine centre(pts, n, c)
    integer, intent(in) :: n
    type(point), intent(in) :: pts(n)
    type(point), intent(out) :: c
    integer :: i
    c%x = 0.0
    c%y = 0.0
    do i = 1, n
      c%x = c%x + pts(i)%x
      c%y = c%y + pts(i)%y
    end do
    c%x = c%x / real(n)
    c%y = c%y / real(n)
  end subroutine centre
end module shapes

program modshape
  use shapes
  implicit none
  type(point) :: p(npt), c
  type(segment) :: s
  integer :: i
  do i = 1, npt
    p(i)%x = real(i)
    p(i)%y = real(mod(3*i, 5)) - 1.0
  end do
  call shift(p(2), 1.5, -0.5)
  call centre(p, npt, c)
  s%a = p(1)
  s%b = c
  s%tag = 7
  do i = 1, npt
    call report(i, dist(p(i), c))
  end do
  call report(s%tag, seglen(s))
  write (6, '(1x, 2f10.4)') c%x, c%y
contains
  subroutine report(k, v)
    integer, intent(in) :: k
    real, intent(in) :: v
    integer :: j
    j = k * 10
    write (6, '(1x, i4, f12.5)') j, v
  end subroutine report
end program modshape
